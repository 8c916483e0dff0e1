// Helpers of the tests of the run on screen: the game (on the test pack or the shipped content)
// with a main menu to return to and a seeded random source, a run started as the attribute
// screen starts it, and the player's ways of working the run's windows: a tap on an empty spot of
// the in-run screen, a pick of a choice, the prompts on screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/PromptBox.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "engine/DataFolder.h"
#include "engine/Pointer.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"
#include "ui/ScreenTestSupport.h"
#include "ui/UIMgr.h"

namespace tl::testing {

// The hero the run tests send: 沈砚, the first of the team (survival points 30).
inline constexpr int32_t kHero = 1;

inline const std::string kGame = kMiddle + "GameUI/";
inline const std::string kLog = kGame + "DialogScrollView/Viewport/Content/";
// The newest paragraph's panel stands first in the log.
inline const std::string kNewest = kLog + "DialogBgPanel/";

// The game on the resources with its draws seeded, at a main menu (a plain window in its place:
// the run's tests are about the run) in the middle layer, where the run's windows open above it.
struct ScreenGame {
  engine::SeededRandom random;
  std::unique_ptr<GameDriver> game;

  explicit ScreenGame(const std::filesystem::path& resources, uint64_t seed = 7,
                      const SavedGame* save = nullptr)
      : random(seed) {
    game = std::make_unique<GameDriver>(resources, [&] {
      engine::setRandomSource(&random);
      if (save) save->putInto(engine::dataFolder());
      GlobalData::Ins().Agreet = true;
    });
    ui().setWindowStandIn("MainUI/MainUI", [](engine::Node* parent) {
      engine::Node& node = parent->createChild("MainUI");
      node.addComponent<BaseWindow>();
      return &node;
    });
    // Whatever the start opened first leaves for the menu.
    ui().ClearWindow("UIMiddle");
    ui().addWindowToMiddleLayer("MainUI/MainUI", -1);
    game->step();
  }
  ~ScreenGame() { engine::setRandomSource(nullptr); }

  GameDriver& operator*() { return *game; }
  GameDriver* operator->() { return game.get(); }

  // The attribute screen's start: a new run session started on world and hero with the points on
  // Body, IQ, Charm and Luck; then the in-run screen's first frame.
  void startRun(int32_t world, int32_t hero, std::array<int32_t, 4> points) {
    RunSession::Setup setup;
    setup.mWorld = world;
    setup.mHero = hero;
    setup.mPoints = points;
    ASSERT_TRUE(ui().NewRunSession().Start(setup));
    game->step(2);
  }
};

// Every gene of the hero's chain unlocked, the rescue gene among them.
inline void unlockGenes(int32_t heroID) {
  HeroData& hero = *GlobalData::Ins().GetHero(heroID);
  for (auto& [geneID, unlocked] : hero.mDNAGoodsList) {
    if (unlocked) continue;
    unlocked = true;
    if (const Goods* gene = GlobalData::Ins().GetGoodsSys().getStdGoodsByID(geneID))
      hero.DNAUnLock(*gene);
  }
}

// A tap on an empty spot of the in-run screen (the foot of the hero panel), which moves the story
// on; it fails when something else would take the tap there.
inline void tapScreen(GameDriver& game) {
  const engine::Vector2 point{300, 120};
  const engine::Component* handler = engine::clickHandlerAt(game.engine().scene(), point);
  const engine::Node* screen = game.find(kMiddle + "GameUI");
  ASSERT_TRUE(screen && handler && &handler->node() == screen)
      << "the tap reaches the screen, not " << (handler ? handler->node().path() : "nothing");
  game.inject(engine::InputEvent::pointerDown(point));
  game.inject(engine::InputEvent::pointerUp(point));
  game.step();
}

// Choice i of the newest paragraph.
inline std::string choicePath(int i) {
  return kNewest + "DialogChooseItem" + std::to_string(i) + "/Button";
}
inline void choose(GameDriver& game, int i) {
  game.click(choicePath(i));
}

// The newest paragraph's text, and its reward line ("" without one).
inline std::string newestText(const GameDriver& game) {
  return game.text(kNewest + "DialogContent");
}
inline std::string newestRewards(const GameDriver& game) {
  const engine::Node* line = game.find(kNewest + "DialogPrice");
  return line ? game.text(kNewest + "DialogPrice") : "";
}
inline size_t paragraphs(const GameDriver& game) {
  const engine::Node* log = game.find(kLog.substr(0, kLog.size() - 1));
  return log ? log->childCount() : 0;
}

// Confirms every achievement announced (they stand in front of the run's windows).
inline void confirmAchievements(GameDriver& game) {
  for (int i = 0; i < 20 && isOpen(game, kTop + "AchieveUnlockUI"); ++i)
    game.click(kTop + "AchieveUnlockUI/Btn_Ok");
}

}  // namespace tl::testing
