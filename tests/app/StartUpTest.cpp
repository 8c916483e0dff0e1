#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppMgr.h"
#include "app/AppTestSupport.h"
#include "data/GlobalData.h"
#include "engine/Log.h"
#include "rules/EventMgr.h"
#include "ui/UiClasses.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using engine::Key;
using engine::LogLevel;

// The game as taleloom starts it: the application root template on the given resources.
// `beforeFirstFrame` runs once the application object exists.
struct Game {
  engine::TestDriver driver;

  explicit Game(const fs::path& resources, const std::function<void()>& beforeFirstFrame = {})
      : driver(resources, [&](engine::Engine& e) {
          testing::resetAppState();
          registerAppClasses(e.registry());
          registerUiClasses(e.registry());
          e.instantiate("Prefab/AppRoot");
          if (beforeFirstFrame) beforeFirstFrame();
        }) {
    driver.step();
  }
  fs::path save() const {
    return driver.dataFolder() / "Resources/SaveFiles/Normal/PlayerData.bytes";
  }
};

TEST(StartUp, BuildsTheEventRegistryAndTheGameDataThenOpensTheWindowOfTheConsentFlag) {
  struct Case {
    bool agreed;
    const char* window;
  };
  for (const Case& c : {Case{false, "Prefab/UI/Window/LoadingUI/PrivacyUI"},
                        Case{true, "Prefab/UI/Window/LoadingUI/LoadingUI"}}) {
    Game game(TL_PACK_RESOURCES, [&] { GlobalData::Ins().Agreet = c.agreed; });
    AppMgr& app = *AppMgr::Ins();
    ASSERT_TRUE(app.mEvtMgr);
    EXPECT_EQ(EventMgr::Ins(), app.mEvtMgr.get());
    EXPECT_NO_THROW(EventMgr::Ins()->GetEvt(2701));
    // The shipped content has no window templates yet: the loader names the one asked for.
    EXPECT_TRUE(game.driver.log().contains(std::string("loadPrefab = null ") + c.window))
        << c.agreed;
    EXPECT_TRUE(game.driver.log().contains("play music Audio/Music/MainMenu", LogLevel::Info));
  }
}

TEST(StartUp, PauseQuitAndTheKeysSaveAtMostOncePerFiveSeconds) {
  Game game(TL_PACK_RESOURCES);
  EXPECT_FALSE(fs::exists(game.save()));

  game.driver.pressKey(Key::Escape);
  EXPECT_TRUE(fs::exists(game.save())) << "the first save after start is written";
  fs::remove(game.save());

  game.driver.clock().advanceMs(4000);
  game.driver.pressKey(Key::Home);
  game.driver.engine().setApplicationPaused(true);
  game.driver.engine().setApplicationPaused(false);
  EXPECT_FALSE(fs::exists(game.save())) << "within five seconds of the last save";

  game.driver.clock().advanceMs(1000);
  game.driver.engine().setApplicationPaused(true);
  EXPECT_TRUE(fs::exists(game.save()));
  fs::remove(game.save());

  game.driver.clock().advanceMs(5000);
  game.driver.engine().quit();
  game.driver.step();
  EXPECT_TRUE(fs::exists(game.save()));
  EXPECT_FALSE(game.driver.log().contains("SaveDataMgr"));
}

TEST(StartUp, WithoutTablesTheGameStartsWarnsAndNeverSaves) {
  testing::AppDriver driver;  // resources without tables
  driver.step();
  EXPECT_TRUE(driver.log().contains("hold no table files", LogLevel::Warning));
  driver.pressKey(Key::Escape);
  driver.engine().quit();
  driver.step();
  EXPECT_FALSE(fs::exists(driver.dataFolder() / "Resources/SaveFiles"));
  EXPECT_FALSE(driver.log().contains("SaveDataMgr"));
}

}  // namespace
}  // namespace tl
