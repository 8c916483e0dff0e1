// Fuzz target: the configuration script, read as the application manager reads it at its
// creation (AppMgr::AutoExchangeConfigLua: the values forgotten, then TxtTools::ReadLuaTxt of the
// resource "Config/Config.lua").
//
// Input: the script's text.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "tables/TxtTools.h"

namespace tl::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path& scriptFile() {
  static const fs::path file = [] {
    quietLogs();
    const fs::path root = scratchFolder() / "Resources";
    engine::resources().setRoot(root);
    return root / "Config/Config.lua.txt";
  }();
  return file;
}

}  // namespace
}  // namespace tl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tl;
  using namespace tl::fuzz;
  writeFile(scriptFile(), std::string_view(reinterpret_cast<const char*>(data), size));
  TxtTools::clear();
  TxtTools::ReadLuaTxt();
  return 0;
}
