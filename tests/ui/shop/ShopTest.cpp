// The exchange shop played from the main menu on the shipped content: its three tabs and their
// prices (every cost of a price shown), buying with and without enough of each currency, the
// accessory class sold out until an advert restock or the daily restock hour under the fake
// clock, the share advert's coins, and the currency panel above the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "engine/HeadlessBackends.h"
#include "services/TestAdverts.h"
#include "ui/shop/ShopItem.h"
#include "ui/shop/ShopTestSupport.h"

namespace tl {
namespace {

using namespace testing;

constexpr int32_t kGoldBox = 305;  // 金玉匣, accessory class: 3 purple gems and 1000 gold

int count(int32_t goods) {
  return GlobalData::Ins().GetGoodsSys().GetSaveGoods(goods)->getNum();
}
bool canBuy(int32_t goods) {
  return GlobalData::Ins().GetGoodsSys().GetSaveGoods(goods)->CanBuy;
}

// The names of the entries shown, top to bottom.
std::vector<std::string> names(ShopGame& g) {
  std::vector<std::string> shown;
  for (int n = 1; g.shown(entry(n)); ++n) shown.push_back(g.text(entry(n, "name")));
  return shown;
}

// The price of an entry (or of the buy button) as shown: amount and currency of each slot.
std::vector<std::string> price(ShopGame& g, const std::string& row) {
  std::vector<std::string> shown;
  const engine::Node& node = g.game().get(row);
  for (size_t i = 0; i < node.childCount(); ++i) {
    const engine::Node* slot = node.child(i);
    if (!slot->activeInHierarchy() || !slot->findChild("Text")) continue;
    shown.push_back(g.text(row + "/" + slot->name() + "/Text") + " " +
                    g.text(row + "/" + slot->name() + "/Name"));
  }
  return shown;
}

TEST(ExchangeShop, TheMenuOpensTheShopWithItsTabsInOrderOfBackgroundAndEveryCostShown) {
  ShopGame g;
  g.openShop();
  ASSERT_TRUE(g.open(UINames::GodSpace_UI));
  EXPECT_EQ(g.logged("打点事件名称：打开主神兑换"), 1);
  EXPECT_TRUE(g.tips().empty()) << "no \"not open\" prompt any more";

  struct Tab {
    int mTab;
    std::vector<std::string> mNames;
    bool mCounter;
  };
  const std::vector<Tab> tabs = {
      {1, {"如意结", "平安符", "旧皮甲", "壮骨药酒", "醒神香", "行军干粮", "盘缠袋"}, false},
      {2, {"续命灯", "旧铜镜", "招财古钱", "易筋丸", "开窍丹", "玉容露", "转运签"}, false},
      {3, {"金玉匣", "紫玉匣", "碧玉匣", "翠玉匣", "白玉匣"}, true},
      {1, {"如意结", "平安符", "旧皮甲", "壮骨药酒", "醒神香", "行军干粮", "盘缠袋"}, false},
  };
  for (size_t i = 0; i < tabs.size(); ++i) {
    const Tab& t = tabs[i];
    SCOPED_TRACE(t.mTab);
    if (i > 0) g.openTab(t.mTab);  // the first tab is selected when the shop opens
    EXPECT_EQ(names(g), t.mNames) << "highest background first, equal ones in table order";
    EXPECT_FALSE(g.shown(entry(static_cast<int>(t.mNames.size()) + 1)));
    EXPECT_EQ(g.shown(kShop + "UesIn"), t.mCounter);
  }
  g.openTab(3);
  EXPECT_EQ(g.text(kShop + "UesIn/Num/Text"), "本日补货剩余次数5");
  EXPECT_EQ(price(g, entry(1, "Cur")), (std::vector<std::string>{"3 紫宝石", "1000 金币"}));
  EXPECT_EQ(price(g, entry(2, "Cur")), std::vector<std::string>{"5 蓝宝石"});
  EXPECT_EQ(g.text(entry(1, "Num")), "1");

  g.click(entry(1));
  g.game().step();
  ASSERT_TRUE(g.shown(kBuyWindow));
  EXPECT_EQ(g.text(kBuy + "Name"), "金玉匣");
  EXPECT_EQ(g.text(kBuy + "Quality"), "传奇");
  EXPECT_EQ(price(g, kBuy + "Btn_Buy"), (std::vector<std::string>{"3 紫宝石", "1000 金币"}));
  EXPECT_TRUE(g.shown(kBuy + "Noatrr"));
  EXPECT_FALSE(g.shown(kBuy + "Attributed"));
  g.click(kBuy + "Btn_Back");
  g.game().step();
  EXPECT_FALSE(g.shown(kBuyWindow));
  EXPECT_TRUE(g.open(UINames::BuyItem_UI)) << "hidden and kept for the next goods";

  // A goods with an effect: its one line, the other three hidden.
  g.openTab(1);
  g.click(entry(4));
  g.game().step();
  EXPECT_EQ(g.text(kBuy + "Name"), "壮骨药酒");
  EXPECT_TRUE(g.shown(kBuy + "Attributed"));
  EXPECT_FALSE(g.shown(kBuy + "Noatrr"));
  EXPECT_EQ(g.text(kBuy + "Attributed/Body"), "体质+2");
  for (const char* line : {"IQ", "Charm", "Luck"})
    EXPECT_FALSE(g.shown(kBuy + "Attributed/" + line)) << line;
  EXPECT_EQ(price(g, kBuy + "Btn_Buy"), std::vector<std::string>{"500 金币"})
      << "the second slot is hidden again";
}

TEST(ExchangeShop, EachTabSellsForEnoughOfEveryCostAndTakesNothingWhenOneIsShort) {
  struct Case {
    int mTab;
    int mEntry;
    int32_t mGoods;
    std::map<int32_t, int32_t> mCosts;  // currency → amount
    int32_t mShort;                     // the currency the player has one too few of
    const char* mEvent;
    std::map<int32_t, int32_t> mAfter;  // with 7 more of each cost than the price
  };
  const std::vector<Case> cases = {
      {1, 2, 104, {{kGreenGem, 2}}, kGreenGem, "兑换科技类", {{kGreenGem, 7}}},
      {2, 2, 207, {{kGold, 2000}}, kGold, "兑换神秘类", {{kGold, 7}}},
      // The gem box's buy reward pays 500 gold back.
      {3,
       1,
       kGoldBox,
       {{kPurpleGem, 3}, {kGold, 1000}},
       kGold,
       "兑换辅助类",
       {{kPurpleGem, 7}, {kGold, 507}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mGoods);
    ShopGame g;
    for (const auto& [id, amount] : c.mCosts) setCurrency(id, id == c.mShort ? amount - 1 : amount);
    g.openShop();
    if (c.mTab != 1) g.openTab(c.mTab);
    const int before = count(c.mGoods);

    g.buy(c.mEntry);
    EXPECT_EQ(g.tips(), std::vector<std::string>{"货币不足"});
    EXPECT_EQ(count(c.mGoods), before);
    for (const auto& [id, amount] : c.mCosts)
      EXPECT_EQ(currency(id), id == c.mShort ? amount - 1 : amount) << "nothing is paid";
    EXPECT_TRUE(g.shown(kBuyWindow)) << "the buy window stays";
    EXPECT_EQ(g.logged(c.mEvent), 0);
    g.game().advance(2);  // the prompt fades

    for (const auto& [id, amount] : c.mCosts) setCurrency(id, amount + 7);
    g.click(kBuy + "Btn_Buy");
    g.game().step();
    g.confirmAnnouncements();
    EXPECT_EQ(count(c.mGoods), before + 1);
    for (const auto& [id, amount] : c.mAfter) EXPECT_EQ(currency(id), amount) << id;
    EXPECT_FALSE(g.shown(kBuyWindow));
    EXPECT_EQ(g.logged(std::string("打点事件名称：") + c.mEvent), 1);
    EXPECT_TRUE(g.tips().empty());
    const auto& sounds = g.game().audio().soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio/eff/buy"), sounds.end());
  }
}

TEST(ExchangeShop, ABoughtAccessoryIsSoldOutUntilAnAdvertRestocksItAndAtZeroRestocksNoneIsOffered) {
  ShopGame g;
  TestAdverts adverts;
  setCurrency(kPurpleGem, 9);
  setCurrency(kGold, 3000);
  g.setTime(2026, 12, 24, 23, 0, 0);
  g.openShop();
  g.openTab(3);
  g.buy(1);
  EXPECT_FALSE(canBuy(kGoldBox));
  g.setTime(2026, 12, 24, 23, 30, 15);
  g.game().step();
  EXPECT_TRUE(g.shown(entry(1, "DanOver")));
  EXPECT_TRUE(g.shown(entry(1, "Dan/Button")));
  EXPECT_EQ(g.text(entry(1, "Dan/Text")), "5:29:45后补货");
  EXPECT_FALSE(g.shown(entry(2, "DanOver"))) << "only the goods bought";

  g.click(entry(1));
  g.game().step();
  EXPECT_FALSE(g.shown(kBuyWindow)) << "a sold-out entry ignores clicks";

  g.click(entry(1, "Dan/Button"));
  g.game().step();
  EXPECT_EQ(adverts.mPlayed, 1);
  EXPECT_EQ(g.logged("SDKManager.PlayerAdvertisement 丹药重置"), 1);
  EXPECT_TRUE(canBuy(kGoldBox));
  EXPECT_EQ(GlobalData::Ins().mDanPrice, 4);
  EXPECT_EQ(g.text(kShop + "UesIn/Num/Text"), "本日补货剩余次数4");
  EXPECT_FALSE(g.shown(entry(1, "DanOver")));
  EXPECT_FALSE(g.shown(entry(1, "Dan")));

  // The last restock of the day: once it is used, a sold-out entry offers none.
  GlobalData::Ins().mDanPrice = 1;
  g.buy(1);
  g.click(entry(1, "Dan/Button"));
  g.game().step();
  EXPECT_EQ(GlobalData::Ins().mDanPrice, 0);
  EXPECT_EQ(count(kGoldBox), 2);
  g.buy(1);
  EXPECT_EQ(count(kGoldBox), 3);
  EXPECT_TRUE(g.shown(entry(1, "DanOver")));
  EXPECT_TRUE(g.shown(entry(1, "Dan/Text")));
  EXPECT_FALSE(g.shown(entry(1, "Dan/Button")));
  EXPECT_EQ(g.text(kShop + "UesIn/Num/Text"), "本日补货剩余次数0");
}

TEST(ExchangeShop, TheShopRestocksAtTheDailyHourNotAtMidnightAndOnlyWhileItIsOpen) {
  ShopGame g;
  setCurrency(kPurpleGem, 9);
  setCurrency(kGold, 3000);
  g.setTime(2026, 12, 24, 23, 0, 0);
  g.openShop();
  g.openTab(3);
  g.buy(1);
  GlobalData::Ins().mDanPrice = 2;

  struct Moment {
    int mDay, mHour, mMinute, mSecond;
    bool mSoldOut;
    const char* mCountdown;
  };
  // The shipped restock hour is 5.
  const std::vector<Moment> moments = {
      {24, 23, 59, 59, true, "5:0:1后补货"},
      {25, 0, 0, 0, true, "4:59:60后补货"},  // past midnight, before the hour
      {25, 4, 59, 59, true, "0:0:1后补货"},
      {25, 5, 0, 0, false, ""},  // the hour: restocked
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(::testing::Message() << m.mDay << " " << m.mHour << ":" << m.mMinute);
    g.setTime(2026, 12, m.mDay, m.mHour, m.mMinute, m.mSecond);
    g.game().step();
    EXPECT_EQ(!canBuy(kGoldBox), m.mSoldOut);
    EXPECT_EQ(g.shown(entry(1, "DanOver")), m.mSoldOut);
    if (m.mSoldOut) {
      EXPECT_EQ(g.text(entry(1, "Dan/Text")), m.mCountdown);
    }
  }
  EXPECT_EQ(GlobalData::Ins().mDanPrice, 5);
  EXPECT_EQ(g.text(kShop + "UesIn/Num/Text"), "本日补货剩余次数5");

  // Sold out again, the shop closed over the next day's hour: no restock until it opens.
  g.buy(1);
  g.click(kShop + "Btn_Back");
  g.game().step();
  EXPECT_FALSE(g.open(UINames::GodSpace_UI));
  g.setTime(2026, 12, 26, 6, 0, 0);
  g.game().step(3);
  EXPECT_FALSE(canBuy(kGoldBox));
  g.openShop();
  EXPECT_TRUE(canBuy(kGoldBox));
  g.openTab(3);
  EXPECT_FALSE(g.shown(entry(1, "DanOver")));
}

TEST(ExchangeShop, CountdownToTheRestockHour) {
  struct Case {
    int mHour, mMinute, mSecond, mRestock;
    const char* mText;
  };
  const std::vector<Case> cases = {
      {23, 30, 15, 4, "4:29:45后补货"},
      {4, 0, 0, 4, "23:59:60后补货"},  // at the hour: the next day's
      {3, 59, 59, 4, "0:0:1后补货"},   // just before it
      {0, 0, 0, 4, "3:59:60后补货"},   // midnight
      {12, 0, 30, 0, "11:59:30后补货"},
  };
  for (const Case& c : cases) {
    engine::LocalDateTime now;
    now.mHour = c.mHour;
    now.mMinute = c.mMinute;
    now.mSecond = c.mSecond;
    EXPECT_EQ(ShopItem::CountdownText(now, c.mRestock), c.mText)
        << c.mHour << ":" << c.mMinute << ":" << c.mSecond << " hour " << c.mRestock;
  }
}

TEST(ExchangeShop, TheShareAdvertPays700CoinsAndAnAdvertNotReadyPaysNothing) {
  ShopGame g;
  setCurrency(kGold, 100);
  g.openShop();
  testing::NoAdverts noAdverts;
  g.click(kShop + "Btn_Shar");
  g.game().step();
  EXPECT_EQ(currency(kGold), 100);
  EXPECT_EQ(g.tips(), std::vector<std::string>{"广告加载中"});
  EXPECT_EQ(g.logged("PlayerAdvertisement 商店看广告拿金币: no advert is ready"), 1);
  g.game().advance(2);  // the prompt fades

  TestAdverts adverts;
  g.click(kShop + "Btn_Shar");
  g.game().step();
  g.confirmAnnouncements();
  EXPECT_EQ(adverts.mPlayed, 1);
  EXPECT_EQ(currency(kGold), 800);
}

TEST(ExchangeShop, TheCurrencyPanelShowsTheNewAmountsAfterABuyAndAfterItWasHidden) {
  ShopGame g;
  setCurrency(kGold, 5000);
  setCurrency(kBlueGem, 4);
  g.placeMoneyPanel();
  g.game().step();
  g.openShop();
  EXPECT_TRUE(g.shown(kPanelNode));
  EXPECT_EQ(g.text(kPanel + "Coin/Num"), "5000");
  g.openTab(2);
  g.buy(2);  // 旧铜镜 for 2000 gold
  EXPECT_EQ(g.text(kPanel + "Coin/Num"), "3000");

  g.click(kShop + "Btn_Back");
  g.game().step();
  EXPECT_FALSE(g.shown(kPanelNode)) << "closing the shop hides the panel";
  setCurrency(kGold, 1234);
  setCurrency(kBlueGem, 9);
  g.openShop();
  EXPECT_TRUE(g.shown(kPanelNode));
  EXPECT_EQ(g.text(kPanel + "Coin/Num"), "1234");
  EXPECT_EQ(g.text(kPanel + "Blue/Num"), "9");
}

}  // namespace
}  // namespace tl
