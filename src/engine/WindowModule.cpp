#include "engine/WindowModule.h"

#include <dlfcn.h>

#include <system_error>

namespace tl::engine {

std::string loadWindowModule(const std::filesystem::path& file, const std::string& windowTitle) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return "the window front end " + file.string() + " is missing";
  // The module is linked to have its own symbols bound at once (-z now), so one that does not
  // fit this program is refused here rather than in the middle of a frame; the libraries it
  // brings bind theirs lazily, as they would in any program.
  void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) return "the window front end cannot be loaded: " + std::string(dlerror());
  using Entry = void (*)(const char*);
  auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowModuleEntry));
  if (!entry) {
    dlclose(module);
    return "the window front end " + file.string() + " has no " + kWindowModuleEntry;
  }
  entry(windowTitle.c_str());
  return {};
}

}  // namespace tl::engine
