// The exchange shop played through the terminal front end's view, as a player at a terminal plays
// it: every step reads the view of the scene and presses a key it shows (the key against the view
// on screen, a frame with its events, a frame with the releases held back). A purchase without
// enough coins, one with enough, the accessory then sold out, and its restock by advert.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"
#include "services/TestAdverts.h"
#include "ui/shop/ShopTestSupport.h"

namespace tl {
namespace {

using namespace testing;
using engine::TerminalKey;
using engine::ViewItem;

constexpr int kColumns = 160;       // the terminal the failure messages show the screen in
constexpr int32_t kWhiteBox = 301;  // 白玉匣, the accessory tab's last entry: 300 coins

std::string textOf(const ViewItem& item) {
  std::string text;
  for (const engine::TextRun& run : item.mRuns) text += run.mText;
  return text;
}

class TerminalPlayer {
 public:
  explicit TerminalPlayer(GameDriver& game) : mGame(game) {
    engine::setUpTerminalLocale();
    render();
  }

  std::string screen() const {
    std::string out;
    for (const engine::ScreenLine& line : engine::layoutLines(mView, kColumns))
      out += engine::lineText(line) + "\n";
    return out;
  }
  // The key of the usable control on the front-most sheet whose text starts with `start`.
  std::string keyStarting(std::string_view start) const {
    std::string key;
    int sheet = -1;
    for (const ViewItem& item : mView.mItems)
      if (!item.mKey.empty() && item.mUsable && textOf(item).starts_with(start) &&
          item.mSheet > sheet) {
        key = item.mKey;
        sheet = item.mSheet;
      }
    return key;
  }
  bool shows(std::string_view text) const {
    for (const ViewItem& item : mView.mItems)
      if (textOf(item).find(text) != std::string::npos) return true;
    return false;
  }
  void press(std::string_view start) {
    const std::string key = keyStarting(start);
    ASSERT_FALSE(key.empty()) << "no key for " << start << " on:\n" << screen();
    mControls.press(key == "Enter" ? TerminalKey::special(TerminalKey::Kind::Enter)
                                   : TerminalKey::character(static_cast<char32_t>(key.front())),
                    mView);
    frame();
    frame();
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

TEST(TerminalShop, AnAccessoryIsBoughtSoldOutAndRestockedThroughTheTerminal) {
  ShopGame g;
  TestAdverts adverts;
  TerminalPlayer terminal(g.game());
  setCurrency(kGold, 299);
  terminal.press("兑换商店");
  ASSERT_TRUE(g.open(UINames::GodSpace_UI)) << terminal.screen();
  terminal.press("[ ] 辅助");
  EXPECT_TRUE(terminal.shows("金玉匣 数量 1 价格 紫宝石 3 金币 1000")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("本日补货剩余次数5")) << terminal.screen();

  terminal.press("白玉匣");
  ASSERT_TRUE(terminal.shows("兑换 金币 300")) << terminal.screen();
  terminal.press("兑换 金币 300");
  EXPECT_TRUE(terminal.shows("货币不足")) << terminal.screen();
  EXPECT_EQ(currency(kGold), 299);
  terminal.wait(2);

  setCurrency(kGold, 300);
  terminal.press("兑换 金币 300");
  EXPECT_EQ(currency(kGold), 0);
  EXPECT_EQ(g.owned(kWhiteBox), 1);
  EXPECT_FALSE(g.shown(kBuyWindow)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("已兑完")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("后补货")) << terminal.screen();
  EXPECT_TRUE(terminal.keyStarting("白玉匣").empty()) << "a sold-out entry cannot be opened";

  terminal.press("看广告补货");
  EXPECT_EQ(adverts.mPlayed, 1);
  EXPECT_FALSE(terminal.shows("已兑完")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("本日补货剩余次数4")) << terminal.screen();
  EXPECT_FALSE(terminal.keyStarting("白玉匣").empty()) << terminal.screen();
}

}  // namespace
}  // namespace tl
