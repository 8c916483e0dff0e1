// IOTools: the cache of open files and the small file-system helpers of the tables and the save
// files. Paths are '/'-separated; last-write times are local wall-clock ticks (100 ns since
// 0001-01-01).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/FileContent.h"

namespace tl {

class IOTools {
 public:
  IOTools() = delete;

  // Path → open file. Filled by getFile and its forms; FileContent::Close removes its entry.
  static std::map<std::string, std::shared_ptr<FileContent>, std::less<>> mFileList;

  // ---- the file cache ----
  // The cached file at fileName + suffix, else a new one opened with `mode` and cached.
  static std::shared_ptr<FileContent> getFile(const std::string& fileName, std::string_view suffix,
                                              FileMode mode);
  static std::shared_ptr<FileContent> getExcelUDataFile(const std::string& fileName, FileMode mode);
  // With a suffix the path is RESOURCE_DIR + "Config/Excel/" + fileName + suffix, else fileName.
  static std::shared_ptr<FileContent> getExcelFile(const std::string& fileName,
                                                   std::string_view suffix, FileMode mode);
  // Forgets the cache entry of this file (only when it is this very file); answers the cache's
  // hold on it, if it had one.
  static std::shared_ptr<FileContent> removeFileFromBufList(const FileContent& file);
  // Forgets every cached file without closing it.
  static void clearAllFiles();

  // ---- game resources ----
  // Every table file among the resources (each "NAME.bytes" below "Config/Excel/", recursively,
  // in listing order; files of other extensions are no tables), each named by its file name
  // without folder or extension. A table file that cannot be read is logged and its name added
  // to `unreadable`.
  static std::vector<std::unique_ptr<FileContent>> loadAllExcelBytes(
      std::vector<std::string>* unreadable = nullptr);
  // One resource by path, named by its last path part; nullptr when it is missing.
  static std::unique_ptr<FileContent> loadBytesFile(std::string_view path);
  static std::unique_ptr<FileContent> getTextAsset(std::string_view path) {
    return loadBytesFile(path);
  }

  // ---- files and folders ----
  // Whether the folder part of `path` (before its last "/"; the whole path without one) exists;
  // with `create` it is created and the answer is true.
  static bool judgeFileDirExist(const std::string& path, bool create);
  // With `create`, makes sure the folder exists first; answers whether the file exists.
  static bool judgeFileExist(const std::string& path, bool create);
  // Whether the file exists below RESOURCE_DIR.
  static bool judgeFileExist(const std::string& relative);
  // Every file below the folder, recursively and sorted; none when the folder does not exist.
  static std::optional<std::vector<std::string>> getFilesInDir(const std::string& path);
  // Deletes every file below the folder, keeping "*.meta" files unless delMeta; a file that
  // cannot be deleted is logged and skipped. False when the folder does not exist.
  static bool deleteAllFiles(const std::string& path, bool delMeta);
  // Clears the preference store and deletes every file below RESOURCE_DIR + "SaveFiles".
  static void deleteMemoryFiles();
  // Authoring: every file below fullPath whose name ends with suffix and holds no "~$", as its
  // path relative to fullPath ("sub/Name.xlsx"), sorted.
  static std::vector<std::string> GetAllFilesInFolder(const std::string& fullPath,
                                                      std::string_view suffix);
  // Copies; with overwrite an existing target is deleted first, without it an existing target
  // is kept and the answer is false.
  static bool CopyFile(const std::string& src, const std::string& target, bool overwrite);

  // ---- last-write times ----
  // The file's last-write time in local ticks; none when it does not exist.
  static std::optional<int64_t> lastWriteTicks(const std::string& path);
  // Both files exist and were last written at the same tick.
  static bool JudgeFileSameWriteTime(const std::string& src, const std::string& dest);
  // True when the file is missing or its last-write time differs from lastWriteTime (which is
  // then updated); false when it is unchanged. Logs both times.
  static bool JudgeFileChange(const std::string& path, int64_t& lastWriteTime);

  // ---- strings that may be none ----
  // Writes "null" for none, "" and "null", else the text.
  static void writeString(BinaryWriter& writer, std::optional<std::string_view> text);
  static void writeString(FileContent& file, std::optional<std::string_view> text) {
    writeString(file.getWriter(), text);
  }
  // Reads a string; none for "" and "null".
  static std::optional<std::string> readString(BinaryReader& reader);
  static std::optional<std::string> readString(FileContent& file) {
    return readString(file.getReader());
  }
};

}  // namespace tl
