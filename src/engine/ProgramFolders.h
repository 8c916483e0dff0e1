// Where the program's own files are. A build folder holds the executable next to Resources/ and
// the window module; an installed copy keeps them apart, PREFIX/bin/taleloom,
// PREFIX/share/taleloom/ and PREFIX/lib/taleloom/, so they are looked for relative to the running
// executable and no path is built in.
#pragma once

#include <filesystem>

namespace tl::engine {

// The folder of the running executable (from /proc/self/exe; the working folder if that fails).
std::filesystem::path executableFolder();

// The first of EXE/Resources and EXE/../share/taleloom that holds the tables (Config/Excel);
// EXE/Resources when neither does, so a message about missing resources names the build's place.
std::filesystem::path defaultResourceFolder();

// The first of EXE/taleloom-window.so and EXE/../lib/taleloom/taleloom-window.so that exists (the
// window front end, WindowModule.h); the build's place when neither does.
std::filesystem::path windowModuleFile();

}  // namespace tl::engine
