/*
 * Maps resource paths to files below one root and reads their bytes. loadText() builds on
 * loadBytes(), which finds the file with the searching locate() and hands it to readFileBytes();
 * list() goes the other way and turns files back into paths. Lookups need the root to be set first
 * and find nothing until then. A failed lookup or read comes back as an empty optional.
 */
#include "engine/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace tl::engine {

namespace fs = std::filesystem;

namespace {

// The resource path of a file: relative to the root, '/'-separated, last extension removed.
std::string resourcePathOf(const fs::path& root, const fs::path& file) {
  // Works on the path text alone, without asking the file system. Just the last extension goes, so
  // Config/Config.lua.txt becomes Config/Config.lua.
  fs::path rel = file.lexically_relative(root);
  rel.replace_extension();
  return rel.generic_string();
}

// Relative, and never stepping above the root.
bool insideRoot(std::string_view path) {
  // Compares whole path components: a name like "a..b" passes, while "a/../b" is refused although
  // it would end up below the root.
  const fs::path p(path);
  if (p.is_absolute()) return false;
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

std::optional<fs::path> ResourceStore::locate(std::string_view path) const {
  if (mRoot.empty() || path.empty() || !insideRoot(path)) return std::nullopt;
  const fs::path wanted = mRoot / fs::path(path);
  std::error_code ec;
  // An exact file name wins before the folder is searched by stem.
  if (fs::is_regular_file(wanted, ec)) return wanted;
  const fs::path dir = wanted.parent_path();
  const std::string stem = wanted.filename().string();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  std::optional<fs::path> best;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path& p = entry.path();
    // stem() drops the last extension only, so "Event" matches Event.bytes but not Event.lua.txt,
    // whose stem is "Event.lua".
    if (!p.has_extension() || p.stem().string() != stem) continue;
    // Directory order is unspecified; keeping the smallest extension makes the choice independent
    // of it, with .json taken before .png.
    if (!best || p.extension().string() < best->extension().string()) best = p;
  }
  return best;
}

std::optional<fs::path> ResourceStore::locate(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
  if (mRoot.empty() || path.empty() || !insideRoot(path)) return std::nullopt;
  std::error_code ec;
  for (std::string_view extension : extensions) {
    // Appended as text because replace_extension() would cut at a dot in the name: "Config.lua"
    // with ".txt" has to give Config.lua.txt.
    fs::path file = mRoot / fs::path(std::string(path) + std::string(extension));
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::optional<std::vector<char>> ResourceStore::loadBytes(std::string_view path) const {
  const auto file = locate(path);
  if (!file) return std::nullopt;
  return readFileBytes(*file);
}

std::optional<std::string> ResourceStore::loadText(std::string_view path) const {
  auto bytes = loadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> ResourceStore::list(std::string_view folder) const {
  std::vector<std::string> out;
  if (mRoot.empty() || !insideRoot(folder)) return out;
  const fs::path dir = mRoot / fs::path(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // Files that differ only in their extension yield the same path, which is then listed more
    // than once.
    if (it->is_regular_file(ec)) out.push_back(resourcePathOf(mRoot, it->path()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

ResourceStore& resources() {
  static ResourceStore store;
  return store;
}

std::optional<std::vector<char>> readFileHead(const fs::path& file, size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> bytes(maxBytes);
  in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
  // A file shorter than maxBytes puts the stream in a failed state, yet gcount() still holds the
  // number of bytes read, so the state is not tested here.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

std::optional<std::vector<char>> readFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  in.seekg(0, std::ios::beg);
  std::vector<char> bytes(static_cast<size_t>(size));
  if (size > 0 && !in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

std::optional<FileBytes> readWholeFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<FileBytes> out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    FileBytes bytes;
    const auto size = static_cast<size_t>(st.st_size);
    bytes.data = std::make_unique_for_overwrite<char[]>(size);
    // read() may deliver less than was asked for, so it is repeated until the size is reached. An
    // interrupted call is retried; an early end or another error leaves bytes.size short, and
    // nothing is returned.
    while (bytes.size < size) {
      const ssize_t n = ::read(fd, bytes.data.get() + bytes.size, size - bytes.size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.size += static_cast<size_t>(n);
    }
    if (bytes.size == size) out = std::move(bytes);
  }
  ::close(fd);
  return out;
}

}  // namespace tl::engine
