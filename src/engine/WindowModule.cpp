#include "engine/WindowModule.h"

#include <dlfcn.h>

#include <system_error>

namespace tl::engine {

std::string loadWindowModule(const std::filesystem::path& file, const std::string& windowTitle) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return "the window front end " + file.string() + " is missing";
  // Every symbol is bound now, so a module that does not fit this program is refused here
  // rather than failing in the middle of a frame.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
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
