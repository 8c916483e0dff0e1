// The writable data folder: save files, preferences and logs live below it. It is, first found:
// the command line's --data-dir, $TALELOOM_DATA, $XDG_DATA_HOME/taleloom, ~/.local/share/taleloom.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tl::engine {

// Resolves the folder by the rules above (empty values count as unset). Falls back to
// ./taleloom-data when not even $HOME is set.
std::filesystem::path resolveDataFolder(std::string_view commandLineDir = {});

// The folder in use; resolveDataFolder() until one is set.
const std::filesystem::path& dataFolder();
void setDataFolder(std::filesystem::path folder);

}  // namespace tl::engine
