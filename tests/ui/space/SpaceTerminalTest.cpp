// Gem composing played through the terminal front end's view, as a player at a terminal plays
// it: each step reads the view of the scene and presses a key it shows, delivered the way the
// terminal backend delivers it (the key against the view on screen, a frame with its events, a
// frame with the releases held back).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"
#include "ui/space/SpaceTestSupport.h"

namespace tl {
namespace {

using engine::TerminalKey;
using engine::ViewItem;
using testing::Gems;

std::string textOf(const ViewItem& item) {
  std::string text;
  for (const engine::TextRun& run : item.mRuns) text += run.mText;
  return text;
}

class TerminalPlayer {
 public:
  explicit TerminalPlayer(testing::GameDriver& game) : mGame(game) {
    engine::setUpTerminalLocale();
    render();
  }

  std::string screen() const {
    std::string out;
    for (const engine::ScreenLine& line : engine::layoutLines(mView, 120))
      out += engine::lineText(line) + "\n";
    return out;
  }
  // The key of the usable control on the front-most sheet whose node is named `name` (below a
  // parent named `parent`, when given).
  std::string keyOfNode(std::string_view name, std::string_view parent = {}) const {
    std::string key;
    int sheet = -1;
    for (const ViewItem& item : mView.mItems) {
      const engine::Component* control = item.mControl.get();
      if (item.mKey.empty() || !item.mUsable || !control || item.mSheet <= sheet) continue;
      const engine::Node& node = control->node();
      if (node.name() != name) continue;
      if (!parent.empty() && (!node.parent() || node.parent()->name() != parent)) continue;
      key = item.mKey;
      sheet = item.mSheet;
    }
    return key;
  }
  std::string keyOf(std::string_view label) const {
    std::string key;
    int sheet = -1;
    for (const ViewItem& item : mView.mItems)
      if (!item.mKey.empty() && item.mUsable && textOf(item) == label && item.mSheet > sheet) {
        key = item.mKey;
        sheet = item.mSheet;
      }
    return key;
  }
  bool shows(std::string_view text) const {
    for (const ViewItem& item : mView.mItems)
      if (textOf(item) == text) return true;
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
  void pressLabelled(std::string_view label) { press(keyOf(label)); }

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

TEST(SpaceTerminal, GemsAreComposedOverTwoRowsThroughTheTerminalView) {
  auto game = testing::menuWithGems({12, 3, 0, 0});
  TerminalPlayer terminal(*game);
  terminal.pressLabelled("个人空间");
  ASSERT_TRUE(testing::isOpen(*game, testing::kSpace)) << terminal.screen();
  terminal.pressLabelled("合成宝石");
  ASSERT_TRUE(testing::isOpen(*game, testing::kCompose)) << terminal.screen();

  terminal.press(terminal.keyOfNode("Btn_Add", "Com1"));
  terminal.press(terminal.keyOfNode("Btn_Add", "Com1"));
  EXPECT_TRUE(terminal.shows("12-10")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("3+2")) << terminal.screen();
  terminal.press(terminal.keyOfNode("Btn_Com1"));
  EXPECT_EQ(testing::liveGems(), (Gems{2, 5, 0, 0}));

  terminal.press(terminal.keyOfNode("Btn_Add", "Com2"));
  terminal.press(terminal.keyOfNode("Btn_Com2"));
  EXPECT_EQ(testing::liveGems(), (Gems{2, 0, 1, 0}));
  EXPECT_EQ(game->text(testing::kCompose + "Com2R"), "1");
  EXPECT_EQ(game->text(testing::kMoney + "Blue/Num"), "1");

  terminal.pressLabelled("关闭");
  EXPECT_FALSE(testing::isOpen(*game, testing::kCompose)) << terminal.screen();
  terminal.pressLabelled("返回");
  EXPECT_FALSE(testing::isOpen(*game, testing::kSpace)) << terminal.screen();
  EXPECT_FALSE(testing::isOpen(*game, testing::kMoney));
}

}  // namespace
}  // namespace tl
