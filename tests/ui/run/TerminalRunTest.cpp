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
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"
#include "run/RunEnd.h"
#include "run/RunSession.h"
#include "ui/run/RunScreenSupport.h"

namespace tl {
namespace {

using namespace testing;
using engine::TerminalKey;
using engine::ViewItem;

constexpr int kColumns = 120;  // the terminal the failure messages show the screen in

std::string textOf(const ViewItem& item) {
  std::string text;
  for (const engine::TextRun& run : item.mRuns) text += run.mText;
  return text;
}

// The game at a terminal: the view of each frame, the keys pressed against it.
class TerminalPlayer {
 public:
  explicit TerminalPlayer(GameDriver& game) : mGame(game) {
    engine::setUpTerminalLocale();
    render();
  }

  const engine::View& view() const { return mView; }

  // The screen as the terminal shows it, for the failure messages.
  std::string screen() const {
    std::string out;
    for (const engine::ScreenLine& line : engine::layoutLines(mView, kColumns))
      out += engine::lineText(line) + "\n";
    return out;
  }

  // The key of the first item in reading order, on the front-most sheet that has one, that the
  // test accepts; empty when none does.
  std::string keyWhere(const std::function<bool(const ViewItem&)>& accept) const {
    std::string key;
    int sheet = -1;
    for (const ViewItem& item : mView.mItems)
      if (!item.mKey.empty() && item.mUsable && accept(item) && item.mSheet > sheet) {
        key = item.mKey;
        sheet = item.mSheet;
      }
    return key;
  }
  // The key of the control labelled `label`.
  std::string keyOf(std::string_view label) const {
    return keyWhere([&](const ViewItem& item) { return textOf(item) == label; });
  }
  // The text of the item after the first one on the front-most sheet that reads `label`.
  std::optional<std::string> after(std::string_view label) const {
    const auto& items = mView.mItems;
    for (size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].mSheet == items.back().mSheet && textOf(items[i]) == label)
        return textOf(items[i + 1]);
    return std::nullopt;
  }
  bool shows(std::string_view text) const {
    for (const ViewItem& item : mView.mItems)
      if (textOf(item).find(text) != std::string::npos) return true;
    return false;
  }

  // Presses the key as the terminal reports it, then runs the frame with its events and the next
  // with the releases held back, each drawn again.
  void press(const std::string& key) {
    ASSERT_FALSE(key.empty()) << "no key to press on:\n" << screen();
    mControls.press(key == "Enter" ? TerminalKey::special(TerminalKey::Kind::Enter)
                                   : TerminalKey::character(static_cast<char32_t>(key.front())),
                    mView);
    frame();
    frame();
  }
  void pressLabelled(std::string_view label) {
    const std::string key = keyOf(label);
    ASSERT_FALSE(key.empty()) << "no key for " << label << " on:\n" << screen();
    press(key);
  }
  void wait(double seconds) {
    mGame.advance(seconds);
    render();
  }

 private:
  void frame() {
    std::vector<engine::InputEvent> events;
    mControls.takeEvents(events);
    for (engine::InputEvent& e : events) mGame.inject(std::move(e));
    mGame.step();
    render();
  }
  void render() { mView = mBuilder.build(mGame.engine().scene()); }

  GameDriver& mGame;
  engine::ViewBuilder mBuilder;
  engine::View mView;
  engine::TerminalControls mControls;
};

bool open(std::string_view window) {
  return ui().getDicWindow(window) != nullptr;
}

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
  ASSERT_TRUE(open(UINames::Privacy_UI)) << terminal.screen();
  terminal.pressLabelled("同意并进入");
  terminal.wait(4);
  terminal.pressLabelled("直接进入");
  terminal.pressLabelled("开始");
  ASSERT_TRUE(open(UINames::ChooseWorld_UI)) << terminal.screen();

  // The first world's enter, random points, start.
  terminal.pressLabelled("进入");
  ASSERT_TRUE(open(UINames::SetAttribute_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("青苇渡的引灯")) << terminal.screen();
  terminal.pressLabelled("随机分配");
  terminal.pressLabelled("开始轮回");
  ASSERT_TRUE(open(UINames::Game_UI)) << terminal.screen();
  ASSERT_NE(ui().GetRunSession(), nullptr);
  EXPECT_TRUE(terminal.shows("河雾漫过石阶")) << terminal.screen();

  // The story: an achievement confirmed, the shop's first goods bought, the first open choice
  // taken, else a tap on the story with Enter; until the end screen.
  constexpr int kMaxSteps = 300;
  int steps = 0;
  bool shopped = false, chose = false;
  std::string key;
  for (; steps < kMaxSteps && !open(UINames::End_UI); ++steps) {
    if (open(UINames::AchieveUnlock_UI)) {
      key = terminal.keyOf("确定");
    } else if (open(UINames::GetItem_UI)) {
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
  ASSERT_TRUE(open(UINames::End_UI)) << "no end after " << steps << " steps, at:\n"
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
  for (int n = 0; n < 10 && open(UINames::AchieveUnlock_UI); ++n) {
    terminal.pressLabelled("确定");
    if (!open(UINames::AchieveUnlock_UI)) break;
    if (const auto amount = terminal.after("金币")) gold += std::stoi(*amount);
    EXPECT_EQ(GameTools::GetGold(), gold) << terminal.screen();
  }
  ASSERT_FALSE(open(UINames::AchieveUnlock_UI)) << terminal.screen();
  terminal.pressLabelled("确定");
  ASSERT_FALSE(open(UINames::End_UI)) << terminal.screen();
  ASSERT_TRUE(open(UINames::Main_UI)) << terminal.screen();
  EXPECT_EQ(ui().getGameUI(), nullptr);

  // The main menu's currency bar shows the gold beside its name.
  EXPECT_EQ(GameTools::GetGold(), gold);
  EXPECT_EQ(terminal.after("金币"), std::to_string(gold)) << terminal.screen();
}

}  // namespace
}  // namespace tl
