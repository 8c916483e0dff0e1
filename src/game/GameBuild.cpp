/*
 * Puts the game on a given engine and runs a caller's play function so that an escaping exception
 * becomes exit status 1. buildGame works in a fixed order: old process-wide state is cleared
 * first, then ports, classes and the game maker go in, and only then is the root template
 * instantiated, which needs them.
 */
#include "game/GameBuild.h"

#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/AnalyticsPort.h"
#include "app/AppClasses.h"
#include "app/SoundPort.h"
#include "app/WindowPort.h"
#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "game/GameStart.h"
#include "game/GameState.h"
#include "run/RunClasses.h"
#include "services/AndroidSDKManager.h"
#include "services/DesktopPlatform.h"
#include "services/HttpDriver.h"
#include "services/HttpManager.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/UiClasses.h"
#include "ui/platform/PlatformWindows.h"

namespace tl {

void installPorts() {
  // A lookup is registered instead of a pointer because buildGame gets here before the application
  // root is made.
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
  // Has to come after resetGameState, which sets an empty maker and would undo this.
  installGame();
  // The platform stand-ins start afresh and show on the desktop's windows; the Java side's
  // messages go to the object "AndroidSDKManager".
  resetDesktopPlatform();
  SDKManager::Ins().reset();
  installPlatformWindows();
  engine::Node* root = engine.instantiate(AppRootTemplate);
  // The web services' per-frame work runs beside the application's.
  if (root) root->addComponent<HttpDriver>();
  // Made in the scene even when root is null, unlike the HttpDriver above.
  AndroidSDKManager::CreateInstance(
      engine.scene().createNode(std::string(AndroidSDKManager::ObjectName)));
  return root;
}

int playToTheEnd(engine::Engine& engine, const std::function<int()>& play, std::string& failure) {
  failure.clear();
  try {
    return play();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "an exception of no known kind";
  }
  // Reached only after a caught exception, since a normal return leaves from inside the try block.
  // The flag picks both the log text and whether the quit hooks run.
  const bool midStep = engine.time().inFixedStep();
  engine::log(engine::LogLevel::Error,
              fmt::format("taleloom: stopped by an error: {}; {}", failure,
                          midStep ? "it broke off a step of the game, so nothing is saved"
                                  : "quitting the normal way, with the quit save"));
  if (!midStep && engine.isRunning()) engine::Dispatcher::sendApplicationQuit(engine.scene());
  return 1;
}

}  // namespace tl
