#include "save/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "save/SaveContent.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what, const fs::path& path, int error) {
  return what + " " + path.string() + ": " + std::generic_category().message(error);
}

// Makes a rename in the folder durable. Some file systems cannot flush a folder; the rename has
// happened by then either way, so a failure here is not reported.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Flushes a file's bytes to the disk where it can be opened; a failure leaves it as it was.
void syncFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool SaveFiles::writeAllBytes(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= size_t(written);
  }
  return true;
}

fs::path SaveFiles::backupPath(const fs::path& save) {
  fs::path backup = save;
  backup.replace_filename(save.stem().string() + ".bak" + save.extension().string());
  return backup;
}

namespace {

// Writes the bytes to the temporary file and flushes them to the disk. On failure the temporary
// file is removed and `error` says why.
bool writeTemporary(const fs::path& temporary, std::span<const char> bytes,
                    const SaveFiles::WriteBytes& writeBytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(temporary.parent_path(), ec);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = systemError("无法创建", temporary, errno);
    return false;
  }
  bool written = writeBytes(fd, bytes.data(), bytes.size());
  if (!written) error = systemError("无法写入", temporary, errno);
  if (written && ::fsync(fd) != 0) {
    written = false;
    error = systemError("无法写入磁盘", temporary, errno);
  }
  if (::close(fd) != 0 && written) {
    written = false;
    error = systemError("无法写入", temporary, errno);
  }
  if (!written) fs::remove(temporary, ec);
  return written;
}

// Renames the flushed temporary file over the path; on failure it is removed.
bool putInPlace(const fs::path& temporary, const fs::path& path, std::string& error) {
  if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
  error = systemError("无法替换", path, errno);
  std::error_code ec;
  fs::remove(temporary, ec);
  return false;
}

}  // namespace

SaveFiles::FileStamp SaveFiles::FileStamp::of(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {};
  return {uint64_t(status.st_dev), uint64_t(status.st_ino), uint64_t(status.st_size),
          int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

bool SaveFiles::linkFile(const fs::path& file, const fs::path& name) {
  return ::link(file.c_str(), name.c_str()) == 0;
}

bool SaveFiles::replaceFile(const fs::path& path, std::span<const char> bytes,
                            const WriteBytes& writeBytes, std::string& error) {
  const fs::path temporary = path.string() + ".tmp";
  if (!writeTemporary(temporary, bytes, writeBytes, error) || !putInPlace(temporary, path, error)) {
    return false;
  }
  syncFolder(path.parent_path());
  return true;
}

bool SaveFiles::replaceKeepingBackup(const fs::path& save, std::span<const char> bytes,
                                     std::span<const char> previous, const WriteBytes& writeBytes,
                                     const LinkFile& link, FileStamp& written, std::string& error,
                                     std::string& backupError) {
  const fs::path temporary = save.string() + ".tmp";
  if (!writeTemporary(temporary, bytes, writeBytes, error)) return false;

  const fs::path backup = backupPath(save);
  const fs::path second = backup.string() + ".tmp";
  std::error_code ec;
  fs::remove(second, ec);  // one left by a crash
  // A save copied in by hand may not be on the disk yet; the one this process wrote is.
  if (written == FileStamp{} || FileStamp::of(save) != written) syncFile(save);
  if (link(save, second)) {
    if (::rename(second.c_str(), backup.c_str()) != 0) {
      backupError = systemError("无法替换", backup, errno);
    }
    // A backup that already was a name of the save stays, and so does the second name then.
    fs::remove(second, ec);
  } else {
    replaceFile(backup, previous, writeBytes, backupError);
  }
  if (!putInPlace(temporary, save, error)) return false;
  syncFolder(save.parent_path());
  written = FileStamp::of(save);
  return true;
}

std::optional<std::vector<char>> SaveFiles::readFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) throw SaveFileError("不是文件: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SaveFileError("无法打开: " + path.string());
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw SaveFileError("无法读取: " + path.string());
  return bytes;
}

fs::path SaveFiles::keepAside(const fs::path& path, int64_t ticks, std::string& error) {
  const std::string base = fmt::format("{}.broken-{}", path.stem().string(), ticks);
  fs::path aside = path;
  std::error_code ec;
  for (int n = 1;; ++n) {
    aside.replace_filename(n > 1 ? fmt::format("{}-{}{}", base, n, path.extension().string())
                                 : base + path.extension().string());
    if (!fs::exists(aside, ec)) break;
  }
  fs::rename(path, aside, ec);
  if (ec) {
    error = "无法另存 " + path.string() + ": " + ec.message();
    return {};
  }
  syncFolder(path.parent_path());
  return aside;
}

}  // namespace tl
