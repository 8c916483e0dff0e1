// SaveFiles: the files of one save on disk, side by side in its folder, and the writes that never
// leave it half written:
//
//   PlayerData.bytes                   the save
//   PlayerData.bak.bytes               the backup: the previous good save
//   PlayerData.bytes.tmp               a write in progress
//   PlayerData.bak.bytes.tmp           the replaced save's second name, before it becomes the
//   backup PlayerData.broken-<ticks>.bytes    a broken save kept aside (PlayerData.bak.broken-...)
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tl {

class SaveFiles {
 public:
  SaveFiles() = delete;

  // Writes the whole buffer to an open file; false (errno set) when it could not.
  using WriteBytes = std::function<bool(int fd, const char* data, size_t size)>;
  static bool writeAllBytes(int fd, const char* data, size_t size);
  // Gives an existing file a second name; false (errno set) when it could not.
  using LinkFile =
      std::function<bool(const std::filesystem::path& file, const std::filesystem::path& name)>;
  static bool linkFile(const std::filesystem::path& file, const std::filesystem::path& name);
  // A file on disk as it was when it was put in place: the same file, not written since.
  struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
    static FileStamp of(const std::filesystem::path& file);  // all zero when there is none
  };

  // "<name>.bak.bytes" beside "<name>.bytes".
  static std::filesystem::path backupPath(const std::filesystem::path& save);

  // Replaces the file with the bytes so that, whatever happens, it holds either its old bytes or
  // all of the new ones: they are written to the file's name + ".tmp", flushed to the disk, and
  // renamed over the file in one step, and the folder is flushed (where the file system allows).
  // On failure the file is untouched, the temporary file is removed and `error` says why.
  static bool replaceFile(const std::filesystem::path& path, std::span<const char> bytes,
                          const WriteBytes& writeBytes, std::string& error);
  // Replaces the save with the bytes as replaceFile does and keeps the save it replaces as the
  // backup, without writing the backup again: the bytes go to the save's name + ".tmp" and are
  // flushed, the save on disk gets the backup's name + ".tmp" as a second name (a hard link) that
  // is renamed over the backup, the temporary file is renamed over the save, and the folder is
  // flushed once for both renames (the replaced save is flushed before it is linked unless it is
  // the file `written` names, which this process put in place flushed; `written` then names the
  // new save). After a crash at any step the save holds its
  // old bytes or all of the new ones and the backup its old bytes or the replaced save's. Where the
  // file system has no hard links the backup is written from `previous` (the save's bytes on disk)
  // by replaceFile. False with `error` when the save could not be replaced (the save is untouched,
  // and the backup too unless only the last rename failed); a backup that could not be kept leaves
  // the save written and says why in `backupError`.
  static bool replaceKeepingBackup(const std::filesystem::path& save, std::span<const char> bytes,
                                   std::span<const char> previous, const WriteBytes& writeBytes,
                                   const LinkFile& linkFile, FileStamp& written, std::string& error,
                                   std::string& backupError);
  // The file's bytes; none when there is no file. Raises SaveFileError when there is one that
  // cannot be read.
  static std::optional<std::vector<char>> readFile(const std::filesystem::path& path);
  // Renames a broken file to "<stem>.broken-<ticks><extension>" beside it (with "-2", "-3", ...
  // after the ticks while that name is taken). Answers the new path, or an empty one and `error`.
  static std::filesystem::path keepAside(const std::filesystem::path& path, int64_t ticks,
                                         std::string& error);
};

}  // namespace tl
