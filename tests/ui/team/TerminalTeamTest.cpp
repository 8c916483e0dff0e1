// A hero unlocked with gold through the terminal front end's view, as a player at a terminal does
// it: the main menu's team button, the locked hero's unlock, the price refused with too little
// gold and paid with enough. Every step reads the view of the scene and presses a key it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "engine/Node.h"
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"
#include "ui/team/TeamTestSupport.h"

namespace tl {
namespace {

using engine::TerminalKey;
using engine::ViewItem;

std::string textOf(const ViewItem& item) {
  std::string text;
  for (const engine::TextRun& run : item.mRuns) text += run.mText;
  return text;
}

// The game at a terminal: the view of each frame, the keys pressed against it.
class Terminal {
 public:
  explicit Terminal(testing::GameDriver& game) : mGame(game) {
    engine::setUpTerminalLocale();
    render();
  }

  std::string screen() const {
    std::string out;
    for (const engine::ScreenLine& line : engine::layoutLines(mView, 120))
      out += engine::lineText(line) + "\n";
    return out;
  }
  // The key of the first usable item, on the front-most sheet that has one, that `accept` takes.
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
  // The key of the control on the node named `name`.
  std::string keyOfNode(std::string_view name) const {
    return keyWhere([&](const ViewItem& item) {
      const engine::Component* control = item.mControl.get();
      return control && control->node().name() == name;
    });
  }
  bool shows(std::string_view text) const {
    for (const ViewItem& item : mView.mItems)
      if (textOf(item).find(text) != std::string::npos) return true;
    return false;
  }
  void press(const std::string& key) {
    ASSERT_FALSE(key.empty()) << "no key to press on:\n" << screen();
    mControls.press(key == "Enter" ? TerminalKey::special(TerminalKey::Kind::Enter)
                                   : TerminalKey::character(static_cast<char32_t>(key.front())),
                    mView);
    frame();
    frame();
  }
  void pressLabelled(std::string_view label) {
    press(keyWhere([&](const ViewItem& item) { return textOf(item) == label; }));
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

  testing::GameDriver& mGame;
  engine::ViewBuilder mBuilder;
  engine::View mView;
  engine::TerminalControls mControls;
};

TEST(TerminalTeam, AHeroIsRefusedWithTooLittleGoldAndBoughtWithEnough) {
  testing::SetupGame s(TL_RESOURCES_DIR);
  Terminal terminal(s.game());
  terminal.pressLabelled("同意并进入");
  terminal.wait(4);
  terminal.pressLabelled("直接进入");
  testing::setGlobal(1000000, 1500);
  terminal.pressLabelled("我的英雄");
  ASSERT_TRUE(s.open(UINames::Team_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("陆铁柱")) << terminal.screen();

  // The first locked hero in the list is 陆铁柱, 2000 gold.
  terminal.pressLabelled("解锁");
  ASSERT_TRUE(s.open(UINames::NpcUnLock_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("2000")) << terminal.screen();
  terminal.press(terminal.keyOfNode("Btn_OK"));
  EXPECT_TRUE(terminal.shows("货币不足")) << terminal.screen();
  EXPECT_FALSE(s.data().GetHero(2)->mUnLock);
  EXPECT_EQ(s.data().GetExParamI(1000000), 1500);

  testing::setGlobal(1000000, 2000);
  terminal.wait(2);
  terminal.press(terminal.keyOfNode("Btn_OK"));
  EXPECT_FALSE(s.open(UINames::NpcUnLock_UI)) << terminal.screen();
  EXPECT_TRUE(s.data().GetHero(2)->mUnLock);
  // The achievement of the first hero unlocked, confirmed; the list shows the hero's Body.
  for (int n = 0; n < 5 && s.open(UINames::AchieveUnlock_UI); ++n) terminal.pressLabelled("确定");
  EXPECT_EQ(s.text(testing::hero(2, "Body/Text")), "8");
  EXPECT_TRUE(terminal.shows("强化")) << terminal.screen();
}

}  // namespace
}  // namespace tl
