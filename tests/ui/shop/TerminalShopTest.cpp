// The exchange shop played through the terminal front end's view, as a player at a terminal plays
// it: every step reads the view of the scene and presses a key it shows (the key against the view
// on screen, a frame with its events, a frame with the releases held back). A purchase without
// enough coins, one with enough, the accessory then sold out, and its restock by advert.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "services/TestAdverts.h"
#include "ui/TerminalPlayer.h"
#include "ui/shop/ShopTestSupport.h"

namespace tl {
namespace {

using namespace testing;

constexpr int kColumns = 160;       // the terminal the failure messages show the screen in
constexpr int32_t kWhiteBox = 301;  // 白玉匣, the accessory tab's last entry: 300 coins

TEST(TerminalShop, AnAccessoryIsBoughtSoldOutAndRestockedThroughTheTerminal) {
  ShopGame g;
  TestAdverts adverts;
  TerminalPlayer terminal(g.game(), kColumns);
  setCurrency(kGold, 299);
  terminal.pressStarting("兑换商店");
  ASSERT_TRUE(g.open(UINames::GodSpace_UI)) << terminal.screen();
  terminal.pressStarting("[ ] 辅助");
  EXPECT_TRUE(terminal.shows("金玉匣 数量 1 价格 紫宝石 3 金币 1000")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("本日补货剩余次数5")) << terminal.screen();

  terminal.pressStarting("白玉匣");
  ASSERT_TRUE(terminal.shows("兑换 金币 300")) << terminal.screen();
  terminal.pressStarting("兑换 金币 300");
  EXPECT_TRUE(terminal.shows("货币不足")) << terminal.screen();
  EXPECT_EQ(currency(kGold), 299);
  terminal.wait(2);

  setCurrency(kGold, 300);
  terminal.pressStarting("兑换 金币 300");
  EXPECT_EQ(currency(kGold), 0);
  EXPECT_EQ(g.owned(kWhiteBox), 1);
  EXPECT_FALSE(g.shown(kBuyWindow)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("已兑完")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("后补货")) << terminal.screen();
  EXPECT_TRUE(terminal.keyStarting("白玉匣").empty()) << "a sold-out entry cannot be opened";

  terminal.pressStarting("看广告补货");
  EXPECT_EQ(adverts.mPlayed, 1);
  EXPECT_FALSE(terminal.shows("已兑完")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("本日补货剩余次数4")) << terminal.screen();
  EXPECT_FALSE(terminal.keyStarting("白玉匣").empty()) << terminal.screen();
}

}  // namespace
}  // namespace tl
