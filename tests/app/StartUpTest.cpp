#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppMgr.h"
#include "app/AppTestSupport.h"
#include "data/GlobalData.h"
#include "engine/HeadlessBackends.h"
#include "engine/Log.h"
#include "game/GameStart.h"
#include "rules/EventMgr.h"
#include "ui/BaseUIMgr.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using engine::Key;
using engine::LogLevel;

TEST(StartUp, BuildsTheEventRegistryAndTheGameDataThenOpensTheWindowOfTheConsentFlag) {
  struct Case {
    bool agreed;
    const char* window;
  };
  for (const Case& c : {Case{false, "LoadingUI/PrivacyUI"}, Case{true, "LoadingUI/LoadingUI"}}) {
    testing::GameDriver game(TL_PACK_RESOURCES, [&] { GlobalData::Ins().Agreet = c.agreed; });
    auto* start = dynamic_cast<GameStart*>(AppMgr::Ins()->mGame.get());
    ASSERT_TRUE(start && start->mEvtMgr);
    EXPECT_EQ(EventMgr::Ins(), start->mEvtMgr.get());
    EXPECT_NO_THROW(EventMgr::Ins()->GetEvt(2701));
    EXPECT_NE(BaseUIMgr::Ins()->getDicWindow(c.window), nullptr) << c.agreed;
    EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow(c.agreed ? "PrivacyUI" : "LoadingUI"), nullptr);
    EXPECT_EQ(game.audio().music(), "Audio/Music/MainMenu");
  }
}

TEST(StartUp, PauseQuitAndTheKeysSaveAtMostOncePerFiveSeconds) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  EXPECT_FALSE(fs::exists(game.save()));

  game.pressKey(Key::Escape);
  EXPECT_TRUE(fs::exists(game.save())) << "the first save after start is written";
  fs::remove(game.save());

  game.clock().advanceMs(4000);
  game.pressKey(Key::Home);
  game.engine().setApplicationPaused(true);
  game.engine().setApplicationPaused(false);
  EXPECT_FALSE(fs::exists(game.save())) << "within five seconds of the last save";

  game.clock().advanceMs(1000);
  game.engine().setApplicationPaused(true);
  EXPECT_TRUE(fs::exists(game.save()));
  fs::remove(game.save());

  game.clock().advanceMs(5000);
  game.engine().quit();
  game.step();
  EXPECT_TRUE(fs::exists(game.save()));
  EXPECT_FALSE(game.log().contains("SaveDataMgr"));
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
