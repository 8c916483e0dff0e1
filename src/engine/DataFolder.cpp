#include "engine/DataFolder.h"

#include <cstdlib>

namespace tl::engine {

namespace {

std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

std::optional<std::filesystem::path>& current() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::filesystem::path resolveDataFolder(const std::optional<std::string>& commandLineDir) {
  if (commandLineDir && !commandLineDir->empty()) return *commandLineDir;
  if (auto d = env("TALELOOM_DATA")) return *d;
  if (auto d = env("XDG_DATA_HOME")) return std::filesystem::path(*d) / "taleloom";
  if (auto d = env("HOME")) return std::filesystem::path(*d) / ".local/share/taleloom";
  return "taleloom-data";
}

const std::filesystem::path& dataFolder() {
  if (!current()) current() = resolveDataFolder();
  return *current();
}

void setDataFolder(std::filesystem::path folder) { current() = std::move(folder); }

}  // namespace tl::engine
