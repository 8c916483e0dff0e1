// The read-only game resources, found by path below a resource root. A resource's path carries no
// extension: "Config/Excel/Event" is the file Config/Excel/Event.bytes, "Config/Config.lua" the
// file Config/Config.lua.txt. A path that names a file exactly is found too. Paths that are
// absolute or step out of the root ("..") name nothing.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl::engine {

class ResourceStore {
 public:
  ResourceStore() = default;
  explicit ResourceStore(std::filesystem::path root) : mRoot(std::move(root)) {}

  const std::filesystem::path& root() const { return mRoot; }
  void setRoot(std::filesystem::path root) { mRoot = std::move(root); }

  // The file behind a resource path, or nothing when there is none. When several files share the
  // path (same name, other extensions), the one whose extension sorts first is taken.
  std::optional<std::filesystem::path> locate(std::string_view path) const;
  // The file of one kind of resource: <path><extension> for the first extension (".png") that
  // exists, or nothing. Used where several kinds share a path (an atlas image and its rectangles).
  std::optional<std::filesystem::path> locate(
      std::string_view path, std::initializer_list<std::string_view> extensions) const;
  bool exists(std::string_view path) const { return locate(path).has_value(); }
  // The resource's bytes, or nothing when it is missing or unreadable.
  std::optional<std::vector<char>> loadBytes(std::string_view path) const;
  std::optional<std::string> loadText(std::string_view path) const;
  // The resource paths of every file below a folder ("Config/Excel/" or "Config/Excel"),
  // recursively, sorted; empty when the folder does not exist.
  std::vector<std::string> list(std::string_view folder) const;

 private:
  std::filesystem::path mRoot;
};

// The resource store in use (its root is empty until the application sets it).
ResourceStore& resources();

// Reads the first bytes of a file (fewer when it is shorter); nothing when it cannot be read.
std::optional<std::vector<char>> readFileHead(const std::filesystem::path& file, size_t maxBytes);
// Reads a whole file; nothing when it cannot be read.
std::optional<std::vector<char>> readFileBytes(const std::filesystem::path& file);

// A file's bytes as readWholeFile reads them, in memory that was not cleared first.
struct FileBytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
};
// The whole file's bytes, read into memory that is not cleared first (for files read once and
// decoded at once, such as table files, where clearing would only add a pass over every byte);
// nothing when the file cannot be opened or read to its end.
std::optional<FileBytes> readWholeFile(const std::filesystem::path& file);

}  // namespace tl::engine
