/*
 * Chooses one writable directory and keeps it for the life of the process. The first dataFolder()
 * call resolves and stores it, so later environment changes have no effect; an earlier
 * setDataFolder() skips that lookup.
 */
#include "engine/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace tl::engine {

namespace {

// The variable's value; empty when it is unset or empty.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A function-local static is built on first use, so callers running during static initialisation
// find it ready.
std::optional<std::filesystem::path>& current() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::filesystem::path resolveDataFolder(std::string_view commandLineDir) {
  if (!commandLineDir.empty()) return commandLineDir;
  if (const std::string d = env("TALELOOM_DATA"); !d.empty()) return d;
  if (const std::string d = env("XDG_DATA_HOME"); !d.empty())
    return std::filesystem::path(d) / "taleloom";
  if (const std::string d = env("HOME"); !d.empty())
    return std::filesystem::path(d) / ".local/share/taleloom";
  return "taleloom-data";
}

const std::filesystem::path& dataFolder() {
  if (!current()) current() = resolveDataFolder();
  return *current();
}

void setDataFolder(std::filesystem::path folder) {
  current() = std::move(folder);
}

}  // namespace tl::engine
