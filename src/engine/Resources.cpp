#include "engine/Resources.h"

#include <algorithm>
#include <fstream>

namespace tl::engine {

namespace fs = std::filesystem;

namespace {

// The resource path of a file: relative to the root, '/'-separated, last extension removed.
std::string resourcePathOf(const fs::path& root, const fs::path& file) {
  fs::path rel = file.lexically_relative(root);
  rel.replace_extension();
  return rel.generic_string();
}

}  // namespace

std::optional<fs::path> ResourceStore::locate(std::string_view path) const {
  if (mRoot.empty() || path.empty()) return std::nullopt;
  const fs::path wanted = mRoot / fs::path(path);
  std::error_code ec;
  if (fs::is_regular_file(wanted, ec)) return wanted;
  const fs::path dir = wanted.parent_path();
  const std::string stem = wanted.filename().string();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  std::optional<fs::path> best;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path& p = entry.path();
    if (!p.has_extension() || p.stem().string() != stem) continue;
    if (!best || p.extension().string() < best->extension().string()) best = p;
  }
  return best;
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
  if (mRoot.empty()) return out;
  const fs::path dir = mRoot / fs::path(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file(ec)) out.push_back(resourcePathOf(mRoot, it->path()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

ResourceStore& resources() {
  static ResourceStore store;
  return store;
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

}  // namespace tl::engine
