/*
 * Copies the broadcast bus and the dialog groups after a build, and on restart clears away what
 * the runs left before putting both copies back. Init comes last, so that the start-up works on
 * the restored bus and groups.
 */
#include "game/GameRestart.h"

#include "app/AppMgr.h"
#include "app/BaseResTools.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "rules/EventMgr.h"
#include "services/HttpManager.h"
#include "ui/BaseUIMgr.h"

namespace tl {

GameRestart::GameRestart() : mBuiltBus(Singleton<BroadcastMgr>::Ins()) {
  if (const EventMgr* events = EventMgr::Ins()) mBuiltGroups = events->mDialogEvtGroupDic;
}

void GameRestart::restart(engine::Engine& engine) {
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    for (const std::string_view layer :
         {UINames::BOTTOM_LAYER, UINames::MIDDLE_LAYER, UINames::TOP_LAYER, UINames::NEAREST_LAYER})
      ui->ClearWindow(layer);
  // Has to run before BaseResTools::clear, which forgets the list these nodes are found through. A
  // handle whose node is already gone gives null and is skipped.
  for (auto& [name, sleeping] : BaseResTools::mSleepList)
    for (const engine::Handle<engine::Node>& node : sleeping)
      if (engine::Node* n = node.get()) n->destroy();
  BaseResTools::clear();
  AppMgr* app = AppMgr::Ins();
  if (app) app->restart();
  engine.scene().destroyPending();
  // The game data goes after the objects that show it, and takes its listeners off the bus.
  GlobalData::Release();
  Singleton<BroadcastMgr>::Ins() = mBuiltBus;
  HttpManager::Ins().Reset();
  if (EventMgr* events = EventMgr::Ins()) events->mDialogEvtGroupDic = mBuiltGroups;
  if (app) app->init();
}

}  // namespace tl
