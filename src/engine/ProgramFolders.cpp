/*
 * Finds resources and the window module by probing the build layout first, then the installed one,
 * both relative to the executable.
 */
#include "engine/ProgramFolders.h"

#include <system_error>

namespace tl::engine {

namespace fs = std::filesystem;

fs::path executableFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : self.parent_path();
}

fs::path defaultResourceFolder() {
  const fs::path exe = executableFolder();
  const fs::path built = exe / "Resources";
  for (const fs::path& candidate : {built, exe / ".." / "share" / "taleloom"}) {
    std::error_code ec;
    // Probing for the tables keeps a bare Resources folder from being chosen.
    if (!fs::is_directory(candidate / "Config" / "Excel", ec)) continue;
    const fs::path found = fs::weakly_canonical(candidate, ec);
    return ec ? candidate : found;
  }
  return built;
}

fs::path windowModuleFile() {
  const fs::path exe = executableFolder();
  const fs::path built = exe / "taleloom-window.so";
  const fs::path installed = exe / ".." / "lib" / "taleloom" / "taleloom-window.so";
  std::error_code ec;
  // The build's module wins when both exist. Normalizing turns /usr/bin/../lib into /usr/lib by
  // text alone.
  if (!fs::exists(built, ec) && fs::exists(installed, ec)) return installed.lexically_normal();
  return built;
}

}  // namespace tl::engine
