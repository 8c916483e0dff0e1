// Helpers shared by the window tests: the fixture resources' user interface (Prefab/UIRoot: the
// window manager and its four layers) on a process state reset for the test.
#pragma once

#include <filesystem>
#include <functional>

#include "app/AppClasses.h"
#include "app/BaseActorMgr.h"
#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/TestDriver.h"
#include "ui/UiClasses.h"

namespace tl::testing {

// A test driver on tests/ui/Resources whose start registers the game's classes (and `more`),
// builds the user interface and runs its first frame.
class UiDriver : public engine::TestDriver {
 public:
  explicit UiDriver(const std::function<void(engine::ComponentRegistry&)>& more = {})
      : TestDriver(std::filesystem::path(TL_TEST_DIR) / "Resources", [&](engine::Engine& e) {
          BaseActorMgr::clear(false);
          BaseResTools::clear();
          Singleton<BroadcastMgr>::Ins() = BroadcastMgr();
          registerAppClasses(e.registry());
          registerUiClasses(e.registry());
          if (more) more(e.registry());
          e.instantiate("Prefab/UIRoot");
        }) {
    step();
  }
};

}  // namespace tl::testing
