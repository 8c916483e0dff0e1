// Fuzz target: a save file, loaded as the game loads the player's save at its first frame. The
// shipped configuration and tables are read once (as the application manager reads them at its
// creation); then, per input, the input is put in place as "SaveFiles/Normal/PlayerData.bytes" of
// an empty save folder and the game data is built from the tables and that save (GlobalData::Ins:
// SaveDataMgr::DoLoad, then the loaded state re-linked to the tables).
//
// Checks beyond the sanitizers: nothing escapes the building of the game data, and the game data
// that a save gave saves, and that save loads and saves again to the same bytes (what a save held
// survives the next start).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"
#include "game/GameBuild.h"
#include "rules/EventMgr.h"
#include "rules/RulesClasses.h"
#include "save/SaveDataMgr.h"
#include "tables/ConstPath.h"
#include "tables/ExcelTools.h"
#include "tables/TxtTools.h"

namespace tl::fuzz {
namespace {

namespace fs = std::filesystem;

// The folder of the player's save.
const fs::path& saveFolder() {
  static const fs::path folder = [] {
    quietLogs();
    engine::resources().setRoot(TL_RESOURCES_DIR);
    engine::setDataFolder(scratchFolder() / "data");
    // A clock that stands still: the daily resets a load may do then do the same every time.
    static engine::FakeClock clock(engine::ticksFromLocalDate(2024, 3, 5, 10));
    engine::setWallClock(&clock);
    SaveDataMgr::Ins().setMaySave([] { return true; });
    installPorts();
    TxtTools::clear();
    TxtTools::ReadLuaTxt();
    registerRulesClasses();
    ExcelTools::ReadAllExcelDatas();
    if (ExcelTools::mExcelUniversDic.empty()) {
      fail("no table files among the resources " + std::string(TL_RESOURCES_DIR));
    }
    static EventMgr events;
    events.Init();
    // Before the static objects it points into go at exit.
    std::atexit([] { GlobalData::Release(); });
    return fs::path(SaveDataMgr::savePath(SaveDataMgr::PLAYER_DATA)).parent_path();
  }();
  return folder;
}

// The game data built afresh from the tables and the save folder, as at a start of the game.
GlobalData& startGameData() {
  GlobalData::Release();
  // The game data listens on the bus; the listeners of the one released go with it.
  Singleton<BroadcastMgr>::Ins() = BroadcastMgr();
  return GlobalData::Ins();
}

std::string savedBytes() {
  if (!SaveDataMgr::Ins().DoSave()) fail("the game data could not be saved");
  return readFile(SaveDataMgr::savePath(SaveDataMgr::PLAYER_DATA));
}

}  // namespace
}  // namespace tl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tl;
  using namespace tl::fuzz;
  const fs::path& folder = saveFolder();
  emptyFolder(folder);
  writeFile(SaveDataMgr::savePath(SaveDataMgr::PLAYER_DATA),
            std::string_view(reinterpret_cast<const char*>(data), size));

  startGameData();
  const std::string first = savedBytes();
  emptyFolder(folder);
  writeFile(SaveDataMgr::savePath(SaveDataMgr::PLAYER_DATA), first);
  startGameData();
  if (savedBytes() != first) fail("a save of loaded game data loads as other game data");
  return 0;
}
