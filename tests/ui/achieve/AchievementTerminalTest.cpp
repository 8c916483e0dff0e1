// The achievement list and its announcement at a terminal: the player reads the terminal front
// end's view of the scene and presses the keys it shows, as in a run played there.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"
#include "rules/ValueTypes.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

using namespace testing;
using engine::TerminalKey;
using engine::ViewItem;

std::string textOf(const ViewItem& item) {
  std::string text;
  for (const engine::TextRun& run : item.mRuns) text += run.mText;
  return text;
}

class Terminal {
 public:
  explicit Terminal(GameDriver& game) : mGame(game) {
    engine::setUpTerminalLocale();
    render();
  }
  std::string screen() const {
    std::string out;
    for (const engine::ScreenLine& line : engine::layoutLines(mView, 120))
      out += engine::lineText(line) + "\n";
    return out;
  }
  bool shows(std::string_view text) const {
    for (const ViewItem& item : mView.mItems)
      if (textOf(item).find(text) != std::string::npos) return true;
    return false;
  }
  // The key of the usable control whose text starts with label, on the front-most sheet.
  std::string keyOf(std::string_view label) const {
    std::string key;
    int sheet = -1;
    for (const ViewItem& item : mView.mItems)
      if (!item.mKey.empty() && item.mUsable && textOf(item).starts_with(label) &&
          item.mSheet > sheet) {
        key = item.mKey;
        sheet = item.mSheet;
      }
    return key;
  }
  void pressLabelled(std::string_view label) {
    const std::string key = keyOf(label);
    ASSERT_FALSE(key.empty()) << "no key for " << label << " on:\n" << screen();
    mControls.press(key == "Enter" ? TerminalKey::special(TerminalKey::Kind::Enter)
                                   : TerminalKey::character(static_cast<char32_t>(key.front())),
                    mView);
    frame();
    frame();
  }
  void frame() {
    std::vector<engine::InputEvent> events;
    mControls.takeEvents(events);
    for (engine::InputEvent& e : events) mGame.inject(std::move(e));
    mGame.step();
    render();
  }

 private:
  void render() { mView = mBuilder.build(mGame.engine().scene()); }

  GameDriver& mGame;
  engine::ViewBuilder mBuilder;
  engine::View mView;
  engine::TerminalControls mControls;
};

bool open(std::string_view window) {
  return ui().getDicWindow(window) != nullptr;
}

TEST(AchievementTerminal, TheListAndTwoAnnouncementsArePlayedThroughTheTerminalView) {
  auto game = atMainMenu();
  Terminal terminal(*game);
  terminal.pressLabelled("成就");
  ASSERT_TRUE(open(UINames::Achievement_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("轮回历程")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("伯乐")) << terminal.screen();

  terminal.pressLabelled("甲");
  EXPECT_TRUE(terminal.shows("甲通关")) << terminal.screen();
  EXPECT_FALSE(terminal.shows("伯乐")) << terminal.screen();
  terminal.pressLabelled("轮回历程");
  EXPECT_TRUE(terminal.shows("伯乐")) << terminal.screen();

  // One gold gain completes two; each announcement is confirmed with its key.
  GlobalData::Ins().SetExParamI(GlobalData::GoldID, 1000, SetValueTypeEnum::Add);
  terminal.frame();
  ASSERT_TRUE(open(UINames::AchieveUnlock_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("富有")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("成就点数+10")) << terminal.screen();
  terminal.pressLabelled("确定");
  ASSERT_TRUE(open(UINames::AchieveUnlock_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("收藏家一")) << terminal.screen();
  terminal.pressLabelled("确定");
  EXPECT_FALSE(open(UINames::AchieveUnlock_UI)) << terminal.screen();
  // The list behind has followed: the general tab's share (2 of its 11) and the header.
  EXPECT_TRUE(terminal.shows("轮回历程 18%")) << terminal.screen();
  EXPECT_EQ(game->text(kMiddle + "AchievementUI/OverPoint/Num"), "2");

  terminal.pressLabelled("返回");
  EXPECT_FALSE(open(UINames::Achievement_UI)) << terminal.screen();
}

}  // namespace
}  // namespace tl
