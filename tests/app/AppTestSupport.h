// Helpers shared by the application tests: a running application on the fixture resources (or on
// the test content pack, for the game data), a scene-object class that writes its passes into a
// journal; each driver resets the process-wide state (resetGameState) first.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "app/AppMgr.h"
#include "app/BaseActor.h"
#include "app/BaseActorMgr.h"
#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TestDriver.h"
#include "game/GameBuild.h"
#include "game/GameState.h"
#include "tables/ExcelTools.h"

namespace tl::testing {

#ifdef TL_RESOURCES_DIR
// The shipped content as the build stages it (<build>/Resources).
inline std::filesystem::path shippedResources() {
  return TL_RESOURCES_DIR;
}
#endif

inline std::filesystem::path appResources() {
  return std::filesystem::path(TL_TEST_DIR) / "Resources";
}

// The application object as the scene holds it: "App" with AppConfig, AppMgr and "Recycle".
inline AppMgr& startApp(engine::Engine& engine) {
  registerAppClasses(engine.registry());
  engine::Node& app = engine.scene().createNode("App");
  engine::Node& recycle = app.createChild("Recycle");
  app.addComponent<AppConfig>();
  AppMgr& mgr = app.addComponent<AppMgr>();
  mgr.mRecycle = &recycle;
  return mgr;
}

// A test driver running the application; the process-wide state is reset first.
class AppDriver : public engine::TestDriver {
 public:
  explicit AppDriver(const std::function<void(engine::Engine&)>& more = {},
                     const std::filesystem::path& resourceRoot = appResources())
      : TestDriver(resourceRoot, [&](engine::Engine& e) {
          resetGameState();
          installPorts();
          installGame();
          startApp(e);
          if (more) more(e);
        }) {}
  AppMgr& app() { return *AppMgr::Ins(); }
  engine::Node& appNode() { return app().node(); }
};

// The game as taleloom starts it: the application root template on the given resources (with
// the game data, the test pack), after its first frame. `beforeFirstFrame` runs once the
// application object exists.
class GameDriver : public engine::TestDriver {
 public:
  explicit GameDriver(const std::filesystem::path& resources,
                      const std::function<void()>& beforeFirstFrame = {})
      : TestDriver(resources, [&](engine::Engine& e) {
          buildGame(e);
          if (beforeFirstFrame) beforeFirstFrame();
        }) {
    step();
  }
  AppMgr& app() { return *AppMgr::Ins(); }
  std::filesystem::path save() const {
    return dataFolder() / "Resources/SaveFiles/Normal/PlayerData.bytes";
  }
};

// An actor that notes "<node name>.logic0" / ".logic1" and runs mOnLogic0 after its first pass.
class ProbeActor : public BaseActor {
 public:
  std::vector<std::string>* mJournal = nullptr;
  std::function<void(ProbeActor&)> mOnLogic0;

  float logic0(float delTime) override {
    const float d = BaseActor::logic0(delTime);
    note("logic0");
    if (mOnLogic0) mOnLogic0(*this);
    return d;
  }
  float logic1(float delTime) override {
    const float d = BaseActor::logic1(delTime);
    note("logic1");
    return d;
  }

 private:
  void note(const char* pass) {
    if (mJournal) mJournal->push_back(node().name() + "." + pass);
  }
};

// A ProbeActor on a new node under parent, taken into use.
inline ProbeActor& usedProbe(engine::Node& parent, const std::string& name,
                             std::vector<std::string>& journal) {
  ProbeActor& probe = parent.createChild(name).addComponent<ProbeActor>();
  probe.mJournal = &journal;
  probe.OnUsed(true);
  return probe;
}

}  // namespace tl::testing
