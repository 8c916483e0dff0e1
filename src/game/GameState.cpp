#include "game/GameState.h"

#include "app/AppGame.h"
#include "app/BaseActorMgr.h"
#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "services/HttpManager.h"
#include "tables/ExcelTools.h"

namespace tl {

void resetGameState() {
  // The game data goes before the tables it points into.
  GlobalData::Release();
  ExcelTools::reset();
  BaseActorMgr::clear(false);
  BaseResTools::clear();
  Singleton<BroadcastMgr>::Ins() = BroadcastMgr();
  // Requests of an earlier game are dropped and the service settings read again.
  HttpManager::Ins().Reset();
  // The next application object starts its core alone unless buildGame hands it the game.
  AppGame::SetMaker({});
}

}  // namespace tl
