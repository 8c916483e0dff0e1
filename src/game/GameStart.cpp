#include "game/GameStart.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/ActorMgr.h"
#include "app/AppMgr.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "rules/RulesClasses.h"
#include "save/SaveDataMgr.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// Game data that did not load whole: nothing of this start will be saved.
std::vector<std::string> loadWarnings() {
  const AppMgr* app = AppMgr::Ins();
  if (!app || app->loadFailures().empty()) return {};
  return {fmt::format("游戏数据未完整读取({})，本次游戏不会存档，原有存档保持不变",
                      fmt::join(app->loadFailures(), "、"))};
}

// A save that could not be read, and where its files were kept.
std::vector<std::string> saveWarnings() {
  const SaveDataMgr::LoadReport& load = SaveDataMgr::Ins().lastLoad();
  if (load.mResult != SaveLoadResult::Unreadable) return {};
  if (load.mKeptAside.empty()) {
    return {"存档无法读取，已从头开始；损坏的存档未能移开，位于:" +
            std::filesystem::path(SaveDataMgr::savePath(SaveDataMgr::PLAYER_DATA))
                .parent_path()
                .string()};
  }
  return {"存档无法读取，已从头开始；损坏的存档已保留在:" +
          load.mKeptAside.front().parent_path().string()};
}

}  // namespace

void GameStart::RegisterClasses() {
  registerRulesClasses();
}

void GameStart::BuildEvents(bool haveTables) {
  mEvtMgr = std::make_unique<EventMgr>();
  if (haveTables) mEvtMgr->Init();
}

void GameStart::Start(bool haveTables) {
  // Without any tables there is no game to warn about (the application logs that it found none).
  std::vector<std::string> warnings;
  bool agreed = false;
  if (haveTables) {
    warnings = loadWarnings();
    // Tables that did not load whole may lack what building the game data needs; the game then
    // goes on without it (and saves nothing), with the player told why.
    try {
      agreed = GlobalData::Ins().Agreet;
    } catch (const std::exception& e) {
      BaseDebug::printError(std::string("AppMgr.init 游戏数据无法建立: ") + e.what());
      if (warnings.empty()) warnings.push_back("游戏数据无法建立，本次游戏不会存档");
    }
    const std::vector<std::string> save = saveWarnings();
    warnings.insert(warnings.end(), save.begin(), save.end());
  }
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) {
    // The application starts before the user interface below it, whose layers must be known
    // first.
    ui->useSceneWindows();
    ui->addWindowToMiddleLayer(agreed ? UINames::Loading_UI : UINames::Privacy_UI, -1);
    for (const std::string& warning : warnings) BaseDebug::printWarning("AppMgr.init " + warning);
    if (!warnings.empty()) {
      ActorMgr::createPromptBox(warnings, static_cast<int>(warnings.size()), WarningSec);
    }
  } else {
    BaseDebug::printWarning("AppMgr.init: the scene has no window manager; no first window");
  }
  if (haveTables) SoundMgr::Ins().PlayBGM("MainMenu");
}

}  // namespace tl
