#include "tables/ConstPath.h"

#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Resources.h"

namespace tl {

namespace {

// The folder as text with exactly one trailing "/", however the folder itself was written; an
// unset (empty) folder reads as the working folder.
std::string folderText(const std::filesystem::path& folder) {
  std::string text = (folder.empty() ? std::filesystem::path(".") : folder).generic_string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text.back() != '/') text += '/';
  return text;
}

}  // namespace

std::string ConstPath::RESOURCE_DIR() {
  return folderText(engine::dataFolder() / "Resources");
}

std::string ConstPath::STREAM_ASSETS_DIR() {
  return folderText(engine::resources().root());
}

std::string ConstPath::BASE_DIR() {
  return folderText(std::filesystem::temp_directory_path() / "taleloom");
}

}  // namespace tl
