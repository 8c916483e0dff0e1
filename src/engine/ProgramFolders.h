// Where the program's own files are. A build folder holds the executable next to Resources/; an
// installed copy keeps them apart, PREFIX/bin/taleloom and PREFIX/share/taleloom/, so the
// resources are looked for relative to the running executable and no path is built in.
#pragma once

#include <filesystem>

namespace tl::engine {

// The folder of the running executable (from /proc/self/exe; the working folder if that fails).
std::filesystem::path executableFolder();

// The first of EXE/Resources and EXE/../share/taleloom that holds the tables (Config/Excel);
// EXE/Resources when neither does, so a message about missing resources names the build's place.
std::filesystem::path defaultResourceFolder();

}  // namespace tl::engine
