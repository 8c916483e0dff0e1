#include "game/GameStart.h"

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "rules/RulesClasses.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "util/BaseDebug.h"

namespace tl {

void GameStart::RegisterClasses() {
  registerRulesClasses();
}

void GameStart::BuildEvents(bool haveTables) {
  mEvtMgr = std::make_unique<EventMgr>();
  if (haveTables) mEvtMgr->Init();
}

void GameStart::Start(bool haveTables) {
  const bool agreed = haveTables && GlobalData::Ins().Agreet;
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) {
    // The application starts before the user interface below it, whose layers must be known
    // first.
    ui->useSceneWindows();
    ui->addWindowToMiddleLayer(agreed ? UINames::Loading_UI : UINames::Privacy_UI, -1);
  } else {
    BaseDebug::printWarning("AppMgr.init: the scene has no window manager; no first window");
  }
  if (haveTables) SoundMgr::Ins().PlayBGM("MainMenu");
}

}  // namespace tl
