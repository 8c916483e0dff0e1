// A first start of the game on the shipped content played to the end of a run through the
// terminal front end's view, as a player at a terminal plays it: every step reads the view of the
// scene and presses a key it shows, the way the terminal backend delivers it (the key against the
// view on screen, a frame with its events, a frame with the releases held back). The game's own
// state is only read, to know where the run stands and to check the gold.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/UINames.h"
#include "data/GameTools.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/terminal/TerminalView.h"
#include "run/RunEnd.h"
#include "run/RunSession.h"
#include "ui/TerminalPlayer.h"
#include "ui/run/RunScreenSupport.h"

namespace tl {
namespace {

using namespace testing;
using engine::ViewItem;

// A choice of the story: a button of a dialog's choice item.
bool isChoice(const ViewItem& item) {
  if (item.mKind != engine::ItemKind::Button) return false;
  const engine::Node* parent = item.mControl.get()->node().parent();
  return parent && parent->name().starts_with("DialogChooseItem");
}

// A buy button of the shop.
bool isBuy(const ViewItem& item) {
  return item.mKind == engine::ItemKind::Button && textOf(item) == "购买";
}

TEST(TerminalRun, AFirstStartIsPlayedThroughTheTerminalToTheEndAndTheGoldIsCredited) {
  engine::SeededRandom random(11);
  GameDriver game(shippedResources(), [&] { engine::setRandomSource(&random); });
  struct Unseed {
    ~Unseed() { engine::setRandomSource(nullptr); }
  } unseed;
  TerminalPlayer terminal(game);
  const int32_t goldBefore = GameTools::GetGold();

  // The terms, the loading, the main menu: straight in, then start.
  ASSERT_TRUE(windowOpen(UINames::Privacy_UI)) << terminal.screen();
  terminal.pressLabelled("同意并进入");
  terminal.wait(4);
  terminal.pressLabelled("直接进入");
  terminal.pressLabelled("开始");
  ASSERT_TRUE(windowOpen(UINames::ChooseWorld_UI)) << terminal.screen();

  // The first world's enter, random points, start.
  terminal.pressLabelled("进入");
  ASSERT_TRUE(windowOpen(UINames::SetAttribute_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("青苇渡的引灯")) << terminal.screen();
  terminal.pressLabelled("随机分配");
  terminal.pressLabelled("开始轮回");
  ASSERT_TRUE(windowOpen(UINames::Game_UI)) << terminal.screen();
  ASSERT_NE(ui().GetRunSession(), nullptr);
  EXPECT_TRUE(terminal.shows("河雾漫过石阶")) << terminal.screen();

  // The story: an achievement confirmed, the shop's first goods bought, the first open choice
  // taken, else a tap on the story with Enter; until the end screen.
  constexpr int kMaxSteps = 300;
  int steps = 0;
  bool shopped = false, chose = false;
  std::string key;
  for (; steps < kMaxSteps && !windowOpen(UINames::End_UI); ++steps) {
    if (windowOpen(UINames::AchieveUnlock_UI)) {
      key = terminal.keyOf("确定");
    } else if (windowOpen(UINames::GetItem_UI)) {
      key = terminal.keyWhere(isBuy);
      shopped = shopped || !key.empty();
      if (key.empty()) key = terminal.keyOf("离开");  // nothing it can pay for
    } else if (!(key = terminal.keyWhere(isChoice)).empty()) {
      chose = true;
    } else {
      key = terminal.keyWhere([](const ViewItem& item) { return item.mKey == "Enter"; });
    }
    ASSERT_FALSE(key.empty()) << "nothing to press at step " << steps << " on:\n"
                              << terminal.screen();
    terminal.press(key);
  }
  ASSERT_TRUE(windowOpen(UINames::End_UI)) << "no end after " << steps << " steps, at:\n"
                                           << terminal.screen();
  EXPECT_TRUE(chose) << "the guided world asks for choices";
  EXPECT_TRUE(shopped) << "the guided world passes the pedlar's shop";
  const RunEndResult* end = ui().GetRunSession()->Outcome();
  ASSERT_NE(end, nullptr);
  const int32_t runGold = end->mAddCoin;  // the session goes with the end screen
  EXPECT_GT(runGold, 0);
  EXPECT_TRUE(terminal.shows("x" + std::to_string(runGold))) << terminal.screen();

  const int32_t goldAtEnd = GameTools::GetGold();
  EXPECT_EQ(goldAtEnd, goldBefore + runGold) << "the run's gold is the account's at its end";

  // The announcements of the achievements the end completed, then the end screen's OK. The one
  // showing was granted with the run; each one after it is granted as it shows.
  int32_t gold = goldAtEnd;
  for (int n = 0; n < 10 && windowOpen(UINames::AchieveUnlock_UI); ++n) {
    terminal.pressLabelled("确定");
    if (!windowOpen(UINames::AchieveUnlock_UI)) break;
    if (const auto amount = terminal.after("金币")) gold += std::stoi(*amount);
    EXPECT_EQ(GameTools::GetGold(), gold) << terminal.screen();
  }
  ASSERT_FALSE(windowOpen(UINames::AchieveUnlock_UI)) << terminal.screen();
  terminal.pressLabelled("确定");
  ASSERT_FALSE(windowOpen(UINames::End_UI)) << terminal.screen();
  ASSERT_TRUE(windowOpen(UINames::Main_UI)) << terminal.screen();
  EXPECT_EQ(ui().getGameUI(), nullptr);

  // The main menu's currency bar shows the gold beside its name.
  EXPECT_EQ(GameTools::GetGold(), gold);
  EXPECT_EQ(terminal.after("金币"), std::to_string(gold)) << terminal.screen();
}

}  // namespace
}  // namespace tl
