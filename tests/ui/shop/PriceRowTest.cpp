// A price of three costs, on the test pack (whose gift box is given that price): the shop's entry
// and the buy window show each cost in its own slot, and the purchase checks and pays all three.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/shop/ShopTestSupport.h"

namespace tl {
namespace {

using namespace testing;

constexpr int32_t kGiftBox = 514;   // the pack's only accessory-class goods
constexpr int32_t kThreeCosts = 5;  // 10 gold, 2 white gems, 1 green gem
constexpr int32_t kWhiteGem = 1000001;

std::vector<std::string> slots(GameDriver& game, const std::string& row) {
  std::vector<std::string> shown;
  const engine::Node& node = game.get(row);
  for (size_t i = 0; i < node.childCount(); ++i) {
    const engine::Node* slot = node.child(i);
    if (!slot->activeInHierarchy() || !slot->findChild("Text")) continue;
    shown.push_back(slot->name() + " " + game.text(row + "/" + slot->name() + "/Text") + " " +
                    game.text(row + "/" + slot->name() + "/Name"));
  }
  return shown;
}

TEST(PriceRow, EveryCostOfAThreeCostPriceIsShownCheckedAndPaid) {
  auto game = atMainMenu({}, [] {});
  GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
  goods.GetSaveGoods(kGiftBox)->mBuySpend = goods.getGoodsBuyByID(kThreeCosts);
  setCurrency(kGold, 10);
  setCurrency(kWhiteGem, 2);
  setCurrency(kGreenGem, 0);
  game->click(kMain + "Btn_Shop");
  game->step();
  game->click(tab(3));
  game->step();
  const std::vector<std::string> entryPrice = {"Coin 10 金币", "Currency 2 宝石1",
                                               "Currency2 1 宝石2"};
  EXPECT_EQ(slots(*game, entry(1, "Cur")), entryPrice);

  game->click(entry(1));
  game->step();
  const std::vector<std::string> buyPrice = {"Coin 10 金币", "Cur 2 宝石1", "Cur2 1 宝石2"};
  EXPECT_EQ(slots(*game, kBuy + "Btn_Buy"), buyPrice);
  game->click(kBuy + "Btn_Buy");
  game->step();
  EXPECT_EQ(tips(*game), std::vector<std::string>{"货币不足"}) << "the third cost is short";
  EXPECT_EQ(currency(kGold), 10);
  EXPECT_EQ(currency(kWhiteGem), 2);

  setCurrency(kGreenGem, 1);
  game->click(kBuy + "Btn_Buy");
  game->step();
  EXPECT_EQ(goods.GetSaveGoods(kGiftBox)->getNum(), 1);
  EXPECT_EQ(currency(kGold), 0);
  EXPECT_EQ(currency(kWhiteGem), 0);
  EXPECT_EQ(currency(kGreenGem), 1) << "the gift box's buy reward is a green gem";

  // A price of one cost afterwards: the copies made for the third cost are hidden again.
  goods.GetSaveGoods(kGiftBox)->mBuySpend = goods.getGoodsBuyByID(1);
  goods.GetSaveGoods(kGiftBox)->CanBuy = true;
  game->click(tab(1));
  game->step();
  game->click(tab(3));
  game->step();
  EXPECT_EQ(slots(*game, entry(1, "Cur")), std::vector<std::string>{"Coin 50 金币"});
}

}  // namespace
}  // namespace tl
