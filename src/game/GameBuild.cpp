#include "game/GameBuild.h"

#include <memory>

#include "app/AnalyticsPort.h"
#include "app/AppClasses.h"
#include "app/SoundPort.h"
#include "app/WindowPort.h"
#include "engine/Engine.h"
#include "game/GameStart.h"
#include "game/GameState.h"
#include "run/RunClasses.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/UiClasses.h"

namespace tl {

void installPorts() {
  WindowPort::Register([]() -> WindowPort* { return BaseUIMgr::Ins(); });
  SoundPort::Register([]() -> SoundPort* { return &SoundMgr::Ins(); });
  AnalyticsPort::Register([]() -> AnalyticsPort* { return &HttpManager::Ins(); });
}

void installGame() {
  AppGame::SetMaker([] { return std::make_unique<GameStart>(); });
}

engine::Node* buildGame(engine::Engine& engine) {
  resetGameState();
  installPorts();
  registerAppClasses(engine.registry());
  registerRunComponents(engine.registry());
  registerUiClasses(engine.registry());
  installGame();
  return engine.instantiate(AppRootTemplate);
}

}  // namespace tl
