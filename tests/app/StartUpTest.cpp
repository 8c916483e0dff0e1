/*
 * Starts the game through the test drivers and checks which window opens first, when a save is
 * written and what happens without tables. Saves are observed from outside, by looking for the
 * save file after each action and removing it again. Time moves by the driver's clock, so the five
 * seconds between key saves are played through without waiting. The save manager is a singleton,
 * so a test that swaps its write function has to put the real one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppMgr.h"
#include "app/AppTestSupport.h"
#include "data/GlobalData.h"
#include "engine/HeadlessBackends.h"
#include "engine/Log.h"
#include "game/GameStart.h"
#include "rules/EventMgr.h"
#include "save/SaveDataMgr.h"
#include "save/SaveFiles.h"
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
    // The flag is set in the callback handed to the driver, because the window is already open
    // when the constructor returns.
    testing::GameDriver game(TL_PACK_RESOURCES, [&] { GlobalData::Ins().Agreet = c.agreed; });
    auto* start = dynamic_cast<GameStart*>(AppMgr::Ins()->mGame.get());
    ASSERT_TRUE(start && start->mEvtMgr);
    // The global accessor must give the very registry that the GameStart object owns, not a second
    // one.
    EXPECT_EQ(EventMgr::Ins(), start->mEvtMgr.get());
    EXPECT_NO_THROW(EventMgr::Ins()->GetEvt(2701));
    EXPECT_NE(BaseUIMgr::Ins()->getDicWindow(c.window), nullptr) << c.agreed;
    EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow(c.agreed ? "PrivacyUI" : "LoadingUI"), nullptr);
    EXPECT_EQ(game.audio().music(), "Audio/Music/MainMenu");
  }
}

TEST(StartUp, KeysSaveAtMostOncePerFiveSecondsAndPauseAndQuitAlwaysSave) {
  // One step of the player's, and whether a save was written by it (the file is removed after
  // each look, so a write shows as a new file).
  struct Step {
    const char* what;
    std::function<void(testing::GameDriver&)> act;
    bool written;
  };
  const auto key = [](Key k) { return [k](testing::GameDriver& g) { g.pressKey(k); }; };
  const auto wait = [](int64_t ms) {
    return [ms](testing::GameDriver& g) {
      // Moving the clock writes nothing by itself; the step after it is what notices that a held
      // back save is due.
      g.clock().advanceMs(ms);
      g.step();
    };
  };
  const auto pause = [](testing::GameDriver& g) {
    g.engine().setApplicationPaused(true);
    g.engine().setApplicationPaused(false);
  };
  const auto quit = [](testing::GameDriver& g) {
    g.engine().quit();
    g.step();
  };
  const auto failWrites = [](bool fail) {
    return [fail](testing::GameDriver&) {
      if (fail) {
        // Returning false reports the write as failed, and no file appears.
        SaveDataMgr::Ins().setWriteBytes([](int, const char*, size_t) { return false; });
      } else {
        SaveDataMgr::Ins().setWriteBytes(SaveFiles::writeAllBytes);
      }
    };
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the first case Escape saves at 0 s and Home at 1 s is held back. The waits lead to 4.5 s,
  // still too early, and then to 5.5 s, where the held save is written. The second case shows that
  // pause and quit ignore the hold, while a key pressed right after them is still bound by it.
  const std::vector<Case> cases = {
      {"a key save within five seconds is held back and written when they are up",
       {{"Escape", key(Key::Escape), true},
        {"Home 1 s later",
         [&](auto& g) {
           wait(1000)(g);
           key(Key::Home)(g);
         },
         false},
        {"3.5 s more", wait(3500), false},
        {"1 s more: five seconds since the last save", wait(1000), true},
        {"Menu 4 s after it",
         [&](auto& g) {
           // The five seconds now count from the delayed save, not from the key press that asked
           // for it: 4 s is too early, and 1 s more is enough.
           wait(4000)(g);
           key(Key::Menu)(g);
         },
         false},
        {"1 s more", wait(1000), true},
        {"another 5 s: nothing held back any more", wait(5000), false}}},
      {"pause and quit save within five seconds of a key save",
       {{"Escape", key(Key::Escape), true},
        {"pause at once", pause, true},
        {"Home at once is held back", key(Key::Home), false},
        {"quit at once", quit, true}}},
      {"a failed write does not start the five seconds",
       {{"writes fail", failWrites(true), false},
        {"Escape", key(Key::Escape), false},
        {"writes work again", failWrites(false), false},
        {"Home 1 s later",
         [&](auto& g) {
           // The failed Escape save started no hold, so Home writes after only 1 s. That success
           // does start one, which stops the Escape that follows.
           wait(1000)(g);
           key(Key::Home)(g);
         },
         true},
        {"Escape at once is held back", key(Key::Escape), false}}},
  };
  for (const Case& c : cases) {
    testing::GameDriver game(TL_PACK_RESOURCES);
    EXPECT_FALSE(fs::exists(game.save()));
    for (const Step& step : c.steps) {
      step.act(game);
      EXPECT_EQ(fs::exists(game.save()), step.written) << c.name << ": " << step.what;
      // Removing a file that is not there is no error, so steps that wrote nothing need no check.
      fs::remove(game.save());
    }
    // Restored after each case, so that a failing writer cannot reach later tests through the
    // singleton.
    SaveDataMgr::Ins().setWriteBytes(SaveFiles::writeAllBytes);
  }
}

TEST(StartUp, WithoutTablesTheGameStartsWarnsAndNeverSaves) {
  testing::AppDriver driver;  // resources without tables
  driver.step();
  EXPECT_TRUE(driver.log().contains("hold no table files", LogLevel::Warning));
  // With tables, Escape and quit would each write a save; here not even the save folder may
  // appear.
  driver.pressKey(Key::Escape);
  driver.engine().quit();
  driver.step();
  EXPECT_FALSE(fs::exists(driver.dataFolder() / "Resources/SaveFiles"));
  // No line from the save manager at all, so a save was not tried and failed either.
  EXPECT_FALSE(driver.log().contains("SaveDataMgr"));
}

}  // namespace
}  // namespace tl
