/*
 * Opens files through a cache keyed by full path, loads game resources into memory, and handles
 * folders, copies, write times and optional strings. getFile is the one place that fills the
 * cache, and the Excel forms merely build a path for it. Resources loaded by loadAllExcelBytes and
 * loadBytesFile bypass the cache and belong to the caller. The folder helpers build on
 * getFilesInDir, and the write-time checks on lastWriteTicks. File-system calls take an
 * error_code, so a failed one shows in the result or the log instead of as an exception.
 */
#include "tables/IOTools.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "tables/ConstPath.h"
#include "util/BaseDebug.h"

namespace tl {

namespace fs = std::filesystem;

std::map<std::string, std::shared_ptr<FileContent>, std::less<>> IOTools::mFileList;

namespace {

// The extension of a table file among the resources.
constexpr std::string_view kExcelSuffix = ".bytes";

// A resource's name: its last path part (resource paths carry no extension).
std::string resourceName(std::string_view path) {
  // For "Config/Excel/Hero" the last slash is at index 12, so the name is the text from 13 on,
  // "Hero". A path without a slash is already the name.
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// ---- the file cache --------------------------------------------------------------------------

std::shared_ptr<FileContent> IOTools::getFile(const std::string& fileName, std::string_view suffix,
                                              FileMode mode) {
  std::string path = fileName + std::string(suffix);
  const auto it = mFileList.find(path);
  // On a hit `mode` plays no part: the caller gets the file as it was first opened.
  if (it != mFileList.end()) return it->second;
  auto file = std::make_shared<FileContent>(path, mode);
  // The entry is added after the file is constructed, so a constructor that throws leaves nothing
  // in the cache. `path` may be moved from here because the constructor has already had its use of
  // it.
  mFileList.emplace(std::move(path), file);
  return file;
}

std::shared_ptr<FileContent> IOTools::getExcelUDataFile(const std::string& fileName,
                                                        FileMode mode) {
  return getFile(fileName, ".bytes", mode);
}

std::shared_ptr<FileContent> IOTools::getExcelFile(const std::string& fileName,
                                                   std::string_view suffix, FileMode mode) {
  if (suffix.empty()) return getFile(fileName, "", mode);
  return getFile(ConstPath::RESOURCE_DIR() + "Config/Excel/" + fileName, suffix, mode);
}

std::shared_ptr<FileContent> IOTools::removeFileFromBufList(const FileContent& file) {
  const auto it = mFileList.find(file.getName());
  // Comparing addresses matters because another FileContent can carry the same name without being
  // the cached one; removing it must not evict the cached file.
  if (it == mFileList.end() || it->second.get() != &file) return nullptr;
  // The pointer is moved out before the erase so that the file outlives its entry. A caller
  // running inside that very file can then finish before the last reference goes.
  std::shared_ptr<FileContent> held = std::move(it->second);
  mFileList.erase(it);
  return held;
}

void IOTools::clearAllFiles() {
  // Ownership is shared, so a file that a caller still holds survives this; the next getFile for
  // its path makes a second object.
  mFileList.clear();
}

// ---- game resources --------------------------------------------------------------------------

std::vector<std::unique_ptr<FileContent>> IOTools::loadAllExcelBytes(
    std::vector<std::string>* unreadable) {
  std::vector<std::unique_ptr<FileContent>> files;
  std::set<std::string> seen;  // one resource even when files of several extensions share a name
  for (const std::string& path : engine::resources().list(ConstPath::Excel::EXCEL_FOLDER)) {
    if (!seen.insert(path).second) continue;
    // Only NAME.bytes is a table: a copy beside it ("Hero.bak", an editor's backup) shares the
    // resource name and, taken by the first extension, would replace the table with itself.
    const auto located = engine::resources().locate(path, {kExcelSuffix});
    // A resource without a .bytes file is skipped silently, while one that exists but cannot be
    // read is logged and reported below.
    if (!located) continue;
    auto bytes = engine::readWholeFile(*located);
    if (!bytes) {
      BaseDebug::printError("IOTools.loadAllExcelBytes 无法读取表格文件:" + located->string());
      if (unreadable) unreadable->push_back(resourceName(path));
      continue;
    }
    files.push_back(std::make_unique<FileContent>(resourceName(path), std::move(*bytes)));
  }
  return files;
}

std::unique_ptr<FileContent> IOTools::loadBytesFile(std::string_view path) {
  const auto located = engine::resources().locate(path);
  if (!located) return nullptr;
  auto bytes = engine::readWholeFile(*located);
  // A missing and an unreadable resource both answer nullptr, and neither is logged here.
  if (!bytes) return nullptr;
  return std::make_unique<FileContent>(resourceName(path), std::move(*bytes));
}

// ---- files and folders -----------------------------------------------------------------------

bool IOTools::judgeFileDirExist(const std::string& path, bool create) {
  // "a/b/c.txt" gives the folder "a/b", and "a/b/" gives "a/b" too, so a trailing slash marks the
  // whole path as a folder.
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? path : path.substr(0, slash);
  std::error_code ec;
  if (create) {
    if (!dir.empty()) fs::create_directories(dir, ec);
    return true;
  }
  return fs::is_directory(dir, ec);
}

bool IOTools::judgeFileExist(const std::string& path, bool create) {
  if (create) judgeFileDirExist(path, true);
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IOTools::judgeFileExist(const std::string& relative) {
  std::error_code ec;
  return fs::exists(ConstPath::RESOURCE_DIR() + relative, ec);
}

std::optional<std::vector<std::string>> IOTools::getFilesInDir(const std::string& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return std::nullopt;
  std::vector<std::string> files;
  // An error while walking ends the loop, and the files found so far are still returned. Linked
  // folders are not entered, which is the iterator's default.
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path().generic_string());
  }
  // Directory order is unspecified, so sorting is what makes the result the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

bool IOTools::deleteAllFiles(const std::string& path, bool delMeta) {
  // The list is complete before the first deletion, so no directory iterator is open while entries
  // vanish. Only files are listed, so the emptied folders stay.
  const auto files = getFilesInDir(path);
  if (!files) return false;
  for (const std::string& file : *files) {
    if (!delMeta && file.ends_with(".meta")) continue;
    std::error_code ec;
    // remove also answers false when the file is already gone, but then without an error code, so
    // that case is not logged.
    if (!fs::remove(file, ec) && ec) {
      BaseDebug::printError("IOTools.deleteAllFiles " + path + " " + ec.message());
    }
  }
  return true;
}

void IOTools::deleteMemoryFiles() {
  engine::prefs().deleteAll();
  deleteAllFiles(ConstPath::RESOURCE_DIR() + "SaveFiles", true);
}

std::vector<std::string> IOTools::GetAllFilesInFolder(const std::string& fullPath,
                                                      std::string_view suffix) {
  std::vector<std::string> out;
  const auto files = getFilesInDir(fullPath);
  if (!files) return out;
  for (const std::string& file : *files) {
    const std::string name = fs::path(file).filename().string();
    // Office keeps a lock file such as "~$Hero.xlsx" beside an open workbook. It has the same
    // suffix as a real one, so the suffix test alone would let it in.
    if (!name.ends_with(suffix) || name.find("~$") != std::string::npos) continue;
    out.push_back(fs::path(file).lexically_relative(fullPath).generic_string());
  }
  return out;
}

bool IOTools::CopyFile(const std::string& src, const std::string& target, bool overwrite) {
  std::error_code ec;
  // copy_file with copy_options::none refuses an existing target, so overwriting depends on this
  // removal coming first.
  if (overwrite) fs::remove(target, ec);
  judgeFileDirExist(target, true);
  return fs::copy_file(src, target, fs::copy_options::none, ec);
}

// ---- last-write times ------------------------------------------------------------------------

std::optional<int64_t> IOTools::lastWriteTicks(const std::string& path) {
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  using namespace std::chrono;
  // The file clock's epoch is not necessarily the Unix one, so the time is converted to the system
  // clock before ticks are counted.
  const auto utc = file_clock::to_sys(written);
  const std::time_t secs = system_clock::to_time_t(utc);
  std::tm local{};
  // tm_gmtoff is the offset from UTC in seconds that applied at the write time, daylight saving
  // included, so it is taken from that moment and not from now.
  localtime_r(&secs, &local);
  // Nanoseconds divided by 100 are ticks. A file written one second after the Unix epoch at UTC+8
  // gets 10,000,000 here, and the offset adds 28,800 seconds' worth of ticks.
  const int64_t sinceEpoch = duration_cast<nanoseconds>(utc.time_since_epoch()).count() / 100;
  return engine::kUnixEpochTicks + sinceEpoch +
         static_cast<int64_t>(local.tm_gmtoff) * engine::kTicksPerSecond;
}

bool IOTools::JudgeFileSameWriteTime(const std::string& src, const std::string& dest) {
  const auto a = lastWriteTicks(src);
  const auto b = lastWriteTicks(dest);
  // Two missing files do not count as equal.
  return a && b && *a == *b;
}

bool IOTools::JudgeFileChange(const std::string& path, int64_t& lastWriteTime) {
  const auto ticks = lastWriteTicks(path);
  // A missing file counts as changed on each call, and lastWriteTime keeps its old value.
  if (!ticks) return true;
  BaseDebug::println(
      fmt::format("JudgeFileChange {} saveLast:{} fileMS:{}", path, lastWriteTime, *ticks));
  if (*ticks == lastWriteTime) return false;
  lastWriteTime = *ticks;
  return true;
}

// ---- strings that may be none ----------------------------------------------------------------

void IOTools::writeString(BinaryWriter& writer, std::optional<std::string_view> text) {
  // None, "" and "null" are written alike, so readString cannot tell them apart afterwards: all
  // three come back as none.
  writer.writeString(!text || text->empty() ? std::string_view("null") : *text);
}

std::optional<std::string> IOTools::readString(BinaryReader& reader) {
  std::string text = reader.readString();
  if (text.empty() || text == "null") return std::nullopt;
  return text;
}

}  // namespace tl
