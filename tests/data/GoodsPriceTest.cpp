/*
 * Runs cost, price and condition rows from the test pack against known amounts and compares the
 * resulting balances. A test first sets the global and hero parameters, then fetches a row by id
 * through the goods system, calls it, and reads the parameters back. The amounts must be set
 * before the call, because the rows work on the current values. Table cases share one fixture, so
 * a loop sets again the amounts it depends on.
 */
#include "data/GoodsPrice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/GlobalData.h"
#include "data/GoodsBuy.h"
#include "data/GoodsCondition.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "rules/ValueTypes.h"

namespace tl {
namespace {

using testing::kAttack;
using testing::kGem1;
using testing::kGem2;
using testing::kGold;
using testing::kSurvive;

// Costs of the pack: 1 = 50 gold, 2 = 5 survival points, 3 = 30 gold and 2 gem1, 4 = 4 survival
// points and 1 gem2. Prices: 20000 gold +100, 20001 gold +10 +5, 20003 gem1 +3, gem2 -2 and
// attack set to 4; 10003 and 10051 give the goods item of their id.
class GoodsPriceTest : public testing::CurrentHeroTest {
 protected:
  // The id must be a row of the pack: the lookup gives null for an unknown id, and the result is
  // dereferenced at once.
  const GoodsBuy& cost(int32_t id) { return *goodsSys().getGoodsBuyByID(id); }
  const GoodsPrice& price(int32_t id) { return *goodsSys().getGoodsPriceByID(id); }
  // Replaces the value instead of adding to it, so a case does not depend on what the previous one
  // left behind.
  void setGlobal(int32_t id, int32_t value) {
    global().SetExParamI(id, value, SetValueTypeEnum::Set);
  }
};

TEST_F(GoodsPriceTest, ACostIsPaidOnlyWhenItCanBe) {
  struct Case {
    const char* name;
    int32_t costID;
    int32_t gold, gem1, survive;
    bool inGame;
    // The message a refused payment returns; nullopt means the cost was paid.
    std::optional<std::string> answer;
    int32_t goldAfter, gem1After, surviveAfter;
  };
  const std::optional<std::string> notEnough = "资源不足";
  // Payment is all or nothing. Cost 3 with 100 gold and 1 gem1 has the gold but lacks one gem1, so
  // both amounts stay as they were; with 2 gem1 it leaves 70 and 0.
  const std::vector<Case> cases = {
      {"40 gold for 50", 1, 40, 0, 20, false, notEnough, 40, 0, 20},
      {"60 gold for 50", 1, 60, 0, 20, false, std::nullopt, 10, 0, 20},
      {"exactly enough", 1, 50, 0, 20, false, std::nullopt, 0, 0, 20},
      {"one of two short", 3, 100, 1, 20, false, notEnough, 100, 1, 20},
      {"both paid", 3, 100, 2, 20, false, std::nullopt, 70, 0, 20},
      {"in a run: survival points", 2, 0, 0, 20, true, std::nullopt, 0, 0, 15},
      {"in a run: too few", 2, 0, 0, 3, true, notEnough, 0, 0, 3},
  };
  for (const Case& c : cases) {
    global().mUseCoinCount = 0;  // so that no spending achievement pays out gems meanwhile
    setGlobal(kGold, c.gold);
    setGlobal(kGem1, c.gem1);
    // The run cost is taken from the hero, not from the global parameters: 20 points less 5 leave
    // 15.
    hero().SetExParamI(kSurvive, c.survive, SetValueTypeEnum::Set);
    const GoodsBuy& buy = cost(c.costID);
    // Asked before paying, since a payment changes the amounts this answer depends on.
    EXPECT_EQ(buy.EnoughBuy(), !c.answer) << c.name;
    EXPECT_EQ(c.inGame ? buy.DoBuyInGame() : buy.DoBuy(), c.answer) << c.name;
    EXPECT_EQ(global().GetExParamI(kGold), c.goldAfter) << c.name;
    EXPECT_EQ(global().GetExParamI(kGem1), c.gem1After) << c.name;
    EXPECT_EQ(hero().GetExParamI(kSurvive), c.surviveAfter) << c.name;
  }
}

TEST_F(GoodsPriceTest, ACostListsItsCurrencies) {
  std::vector<int32_t> ids, nums;
  std::vector<std::string> icons;
  // The three lists are appended to, not cleared, so the second call continues after the first.
  // Cost 4 adds only its gem2, and entries with the same index belong together.
  cost(3).GetSpendParamIconAndNum(ids, icons, nums);
  cost(4).GetSpendParamIconAndNum(ids, icons, nums);
  EXPECT_EQ(ids, (std::vector<int32_t>{kGold, kGem1, kGem2})) << "hero parameters are left out";
  EXPECT_EQ(icons, (std::vector<std::string>{"gold", "gem1", "gem2"}));
  EXPECT_EQ(nums, (std::vector<int32_t>{30, 2, 1}));
  // One number even for a cost in two currencies: cost 3 gives its 30 gold and leaves out the 2
  // gem1.
  EXPECT_EQ(cost(3).GetBuyPrice(), 30);
  EXPECT_EQ(cost(2).GetBuyPrice(), 5);
}

TEST_F(GoodsPriceTest, APriceAppliesItsOperationsInOrder) {
  // Starts at 5 so that the -2 operation has something to take from: 5 - 2 = 3.
  setGlobal(kGem2, 5);
  price(20003).DoPrice();
  EXPECT_EQ(global().GetExParamI(kGem1), 3);
  EXPECT_EQ(global().GetExParamI(kGem2), 3);
  EXPECT_EQ(hero().GetExParamI(kAttack), 4);

  // A location is compared element by element. Both operations of 20001 match the gold one, so
  // their values add up to 10 + 5 = 15, while no match gives 0.
  const int32_t gold[] = {3, kGold};
  const int32_t gem[] = {3, kGem1};
  const int32_t kindOnly[] = {3};
  EXPECT_FLOAT_EQ(price(20001).GetPriceValue(gold), 15);
  EXPECT_FLOAT_EQ(price(20001).GetPriceValue(gem), 0);
  EXPECT_FLOAT_EQ(price(20001).GetPriceValue(kindOnly), 0) << "the whole location must match";

  EXPECT_EQ(price(20001).GetPriceStrs(0), (std::vector<std::string>{"10", "5"}));
  EXPECT_EQ(price(20001).GetPriceStr(0), "10 5");
  // The index counts operations from 0, so 1 is the "+5", and 2 is already past the end and yields
  // an empty text.
  EXPECT_EQ(price(20001).GetPriceStr(size_t{1}, 0), "5");
  EXPECT_EQ(price(20001).GetPriceStr(size_t{2}, 0), "") << "no such operation";
}

TEST_F(GoodsPriceTest, AnAchievementRewardIsGrantedOnce) {
  struct Case {
    int32_t priceID;
    bool achieve, dead;
  };
  for (const Case& c :
       std::vector<Case>{{10003, true, false}, {10051, true, true}, {20000, false, false}}) {
    EXPECT_EQ(price(c.priceID).IsAChieve(), c.achieve) << c.priceID;
    EXPECT_EQ(price(c.priceID).IsDeadAchieve(), c.dead) << c.priceID;
    EXPECT_EQ(price(c.priceID).HaveAchieveNotDead(), c.achieve && !c.dead) << c.priceID;
    // Must be asked before the rewards below are granted; until then even the achievement price
    // 10003 can be given.
    EXPECT_TRUE(price(c.priceID).CanPrice()) << c.priceID;
  }
  // Granting raises the saved item of the same id to 1, and that held item is what blocks a second
  // grant.
  price(10003).DoPrice();
  EXPECT_EQ(goodsSys().GetSaveGoods(10003)->mNum, 1);
  EXPECT_FALSE(price(10003).CanPrice()) << "its goods item is held";
  price(10051).DoPrice();
  EXPECT_TRUE(price(10051).CanPrice()) << "the death reward always can";
}

TEST_F(GoodsPriceTest, ConditionsCompareEverySource) {
  struct Case {
    int32_t conditionID, gold, gem1;
    bool holds;
  };
  // The pairs sit on both sides of a bound: 99 gold fails and 100 passes, 9 gem1 fails and 10
  // passes. Condition 3 already holds with both at 0.
  for (const Case& c : std::vector<Case>{{1, 99, 0, false},
                                         {1, 100, 0, true},
                                         {2, 0, 9, false},
                                         {2, 0, 10, true},
                                         {3, 0, 0, true}}) {
    // Both amounts are set even when the condition reads one, so nothing carries over from the
    // case before.
    setGlobal(kGold, c.gold);
    setGlobal(kGem1, c.gem1);
    EXPECT_EQ(goodsSys().getConditionByID(c.conditionID)->judgeCondition(), c.holds)
        << c.conditionID << " gold " << c.gold << " gem1 " << c.gem1;
  }
}

}  // namespace
}  // namespace tl
