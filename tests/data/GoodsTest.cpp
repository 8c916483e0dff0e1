/*
 * Follows single goods through counting, activation, use, expiry, buying and selling, and checks
 * their display texts. Items mostly come fresh from the goods system, are used or bought, and the
 * effect is read from the global parameters or from the current hero. The hero's buff and goods
 * lists are shared by the cases of a test, so the loops that use items clear the hero after
 * reading the results. Clearing also undoes effects still in force, which is why it must come
 * last.
 */
#include "data/Goods.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "rules/ValueTypes.h"

namespace tl {
namespace {

using testing::kAttack;
using testing::kGem1;
using testing::kGem2;
using testing::kGem3;
using testing::kGold;
using testing::kSurvive;

// Goods of the pack: 500 plain, 502 active once gold >= 100, 510 a buff of 2 uses x 3 rounds
// (gem1 +5), 511 a buff without end (gem2 +1), 512 "liveRound" 0 (gem3 +7), 513 equipment of 2
// rounds (attack +2), 514 a shop item (50 gold, buy reward gem2 +1, sells for 15 gold), 515 paid
// with 5 survival points.
class GoodsTest : public testing::CurrentHeroTest {
 protected:
  // EXPECT is used because ASSERT needs a function that returns void. A missing row is thus
  // reported here, but the null pointer still reaches the caller.
  std::shared_ptr<Goods> create(int32_t id) {
    std::shared_ptr<Goods> goods = goodsSys().CreateGoods(id);
    EXPECT_NE(goods, nullptr) << id;
    return goods;
  }
  // A global parameter, or a parameter of the current hero.
  int32_t param(int32_t id) {
    // The id alone decides the source: kGold and above are global parameters, lower ids belong to
    // the hero.
    return id >= kGold ? global().GetExParamI(id) : hero().GetExParamI(id);
  }
};

// Gathers the four counters so that a case compares them at once. They are widened to 32 bits, so
// the narrow members print as numbers and a wrapped value shows as it is.
struct Counters {
  int32_t num, level, uses, rounds;
  friend bool operator==(const Counters&, const Counters&) = default;
};
Counters countersOf(const Goods& g) {
  return {g.mNum, g.mLevel, g.mRestUseNum, g.mRestRoundNum};
}
// GoogleTest finds this by its name and argument type and uses it to print both sides of a failed
// comparison.
void PrintTo(const Counters& c, std::ostream* os) {
  *os << "num " << c.num << " level " << c.level << " uses " << c.uses << " rounds " << c.rounds;
}

TEST_F(GoodsTest, CountersWrapAndActivateWhenTheyBecomePositive) {
  struct Case {
    const char* name;
    // Applied to a fresh item 500, so each case states only its own change and the complete
    // counters after it.
    std::function<void(Goods&)> change;
    Counters expected;
  };
  // Item 500 starts inactive with nothing held: num 0, level -1, uses and rounds unlimited.
  const std::vector<Case> cases = {
      {"a positive count activates", [](Goods& g) { g.setNum(3); }, {3, 0, -1, -1}},
      {"a negative count does not", [](Goods& g) { g.setNum(-2); }, {-2, -1, -1, -1}},
      {"set wraps at 8 bits", [](Goods& g) { g.setNum(130); }, {-126, -1, -1, -1}},
      {"adding past 127 wraps negative",
       [](Goods& g) {
         // Written directly, without setNum, so the item is still inactive when addNum runs. 127 +
         // 1 wraps to -128, and as the wrapped count is not positive, the level stays at -1. In
         // the same way 130 is stored as 130 - 256 = -126.
         g.mNum = 127;
         g.addNum(1);
       },
       {-128, -1, -1, -1}},
      {"adding 0 changes nothing", [](Goods& g) { g.addNum(0); }, {0, -1, -1, -1}},
      {"a level below 0 stays inactive", [](Goods& g) { g.SetLevel(-3); }, {0, -3, -1, -1}},
      {"a level raised to 0 is active",
       [](Goods& g) {
         // The level is counted from where it was, not from 0: -3 + 5 = 2.
         g.SetLevel(-3);
         g.AddLevel(5);
       },
       {0, 2, -1, -1}},
      {"unlimited uses stay unlimited", [](Goods& g) { g.AddRestUseNum(-1); }, {0, -1, -1, -1}},
      {"counted uses count",
       [](Goods& g) {
         // A limit has to be set first, because -1 means unlimited and is not counted down. After
         // it, 4 - 1 = 3.
         g.SetRestUseNum(4);
         g.AddRestUseNum(-1);
       },
       {0, -1, 3, -1}},
      {"rounds set", [](Goods& g) { g.SetRestRoundNum(6); }, {0, -1, -1, 6}},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Goods> goods = create(500);
    c.change(*goods);
    EXPECT_EQ(countersOf(*goods), c.expected) << c.name;
  }
}

TEST_F(GoodsTest, ActivationWaitsForTheConditions) {
  std::shared_ptr<Goods> goods = create(502);  // gold >= 100
  global().SetExParamI(kGold, 50, SetValueTypeEnum::Set);
  // The count is positive but 50 gold misses the bound of 100, so the item is held and stays
  // inactive.
  goods->setNum(1);
  EXPECT_EQ(goods->mLevel, -1);
  EXPECT_FALSE(goods->canActive());
  global().SetExParamI(kGold, 100, SetValueTypeEnum::Set);
  // Another change of the count repeats the check, this time with enough gold.
  goods->addNum(1);
  EXPECT_EQ(goods->mLevel, 0);
  EXPECT_FALSE(goods->canActive()) << "already active";

  std::shared_ptr<Goods> shop = create(514);  // gem1 >= 10 and gold >= 0, and no condition
  shop->setNum(1);
  EXPECT_EQ(shop->mLevel, -1);
  global().SetExParamI(kGem1, 10, SetValueTypeEnum::Set);
  // Activates without a change of the count. All conditions must hold: the gold one was already
  // met, and 10 gem1 now meets the other.
  shop->RefreshGoodsActive();
  EXPECT_EQ(shop->mLevel, 0);
}

TEST_F(GoodsTest, RoundCountdownUndoesTheEffectWhenItEnds) {
  struct Case {
    // The rounds before, the change, and the rounds after. 5 - 2 leaves 3, while 2 - 5 stops at 0
    // and ends the buff. A start of -1 has no end and ignores the change in both directions.
    int32_t start, add, rounds;
    // Also the return value: false tells the caller that the item has ended.
    bool stays;
  };
  const std::vector<Case> cases = {
      {-1, 2, -1, true}, {2, 3, 5, true},    {5, -2, 3, true}, {2, -5, 0, false},
      {0, -1, 0, false}, {-1, -3, -1, true}, {3, 0, 3, true},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Goods> buff = create(510);
    buff->DoUse();  // in force once, then the rounds of the case
    // Written directly because SetRestRoundNum(0) would already end the buff and undo its effect
    // before the call under test.
    buff->mRestRoundNum = static_cast<int8_t>(c.start);
    // Read after the use, so the difference below shows only the undoing: -5 when the buff ends, 0
    // otherwise.
    const int32_t gem = param(kGem1);
    EXPECT_EQ(buff->AddRestRoundNum(c.add), c.stays) << c.start << " " << c.add;
    EXPECT_EQ(buff->mRestRoundNum, c.rounds) << c.start << " " << c.add;
    EXPECT_EQ(param(kGem1) - gem, c.stays ? 0 : -5) << "undone only when it ends";
    EXPECT_EQ(hero().GetBuf(510) != nullptr, c.stays) << c.start << " " << c.add;
    hero().Clear();
  }
}

TEST_F(GoodsTest, ABuffUsedTwiceIsUndoneTwiceHoweverItEnds) {
  struct Case {
    const char* name;
    // What one use adds to the parameter; two uses must add, and later take back, twice this
    // amount.
    int32_t id, paramID, perUse;
    // One way to end the buff. It gets the item and the hero, since some ways start from the one
    // and some from the other.
    std::function<void(Goods&, HeroData&)> end;
    bool listed = false;  // still among the hero's buffs: given up, it runs on without effect
  };
  const std::vector<Case> cases = {
      {"rounds run out", 510, kGem1, 5, [](Goods& g, HeroData&) { g.AddRestRoundNum(-6); }},
      {"rounds spent by the hero", 510, kGem1, 5,
       [](Goods&, HeroData& h) {
         // Two uses of 3 rounds give 6. The first call leaves 2, and the second uses these up and
         // ends the buff.
         h.SpendRound(4);
         h.SpendRound(2);
       }},
      {"rounds set to 0", 510, kGem1, 5, [](Goods& g, HeroData&) { g.SetRestRoundNum(0); }},
      {"taken off the hero", 510, kGem1, 5, [](Goods& g, HeroData& h) { h.RemoveBuf(&g); }},
      {"given up", 510, kGem1, 5, [](Goods& g, HeroData&) { g.DoNoHave(); }, true},
      {"end of the run", 510, kGem1, 5, [](Goods&, HeroData& h) { h.Clear(); }},
      {"no end: rounds set to 0", 511, kGem2, 1, [](Goods& g, HeroData&) { g.SetRestRoundNum(0); }},
      {"no end: taken off the hero", 511, kGem2, 1, [](Goods& g, HeroData& h) { h.RemoveBuf(&g); }},
      {"no end: end of the run", 511, kGem2, 1, [](Goods&, HeroData& h) { h.Clear(); }},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Goods> buff = create(c.id);
    const int32_t before = param(c.paramID);
    buff->DoUse();
    buff->DoUse();
    // Makes sure that both uses took effect, 10 gem1 for item 510. Without this the later return
    // to the old value would prove nothing.
    ASSERT_EQ(param(c.paramID) - before, 2 * c.perUse) << c.name;
    // The second use extends the buff already there instead of adding a second entry.
    ASSERT_EQ(hero().GetBufList().size(), 1u) << c.name;
    c.end(*buff, hero());
    EXPECT_EQ(param(c.paramID), before) << c.name;
    EXPECT_EQ(hero().GetBuf(c.id) != nullptr, c.listed) << c.name;
    // Ended once: ending it again, any way, undoes nothing more.
    buff->DoNoHave();
    buff->SetRestRoundNum(0);
    hero().Clear();
    EXPECT_EQ(param(c.paramID), before) << c.name;
  }
}

TEST_F(GoodsTest, AnItemNeverUsedUndoesNothingWhenItEnds) {
  std::shared_ptr<Goods> buff = create(510);
  // Puts the buff on the hero without using it, so it is listed and can run out though its effect
  // was never applied.
  hero().AddBuf(buff);
  buff->mRestRoundNum = 2;
  // 2 - 2 = 0 ends it. The undoing follows the uses made, here none, so gem1 stays at 0 instead of
  // falling to -5.
  EXPECT_FALSE(buff->AddRestRoundNum(-2));
  buff->DoNoHave();
  EXPECT_EQ(param(kGem1), 0);
  EXPECT_EQ(hero().GetBuf(510), nullptr);
}

TEST_F(GoodsTest, ABagItemUsedTwiceAddsItsRoundsAndItsEffect) {
  // The account-wide item itself, not a copy, so its two uses are spent for good within this test.
  Goods* bag = goodsSys().FindSaveGoods(510);
  ASSERT_NE(bag, nullptr);
  bag->DoUseDan();
  bag->DoUseDan();
  EXPECT_EQ(bag->mRestRoundNum, 6) << "3 rounds a use, added up";
  EXPECT_EQ(bag->mRestUseNum, 0);
  EXPECT_EQ(param(kGem1), 10);
  // With 0 uses left the call changes neither the rounds nor the parameter; both uses have already
  // given 2 x 5 gem1.
  bag->DoUseDan();  // no use left
  EXPECT_EQ(bag->mRestRoundNum, 6);
  EXPECT_EQ(param(kGem1), 10);
  EXPECT_TRUE(hero().GetBufList().empty()) << "used from the bag, not taken into the hero";
}

TEST_F(GoodsTest, UsingAnItemFollowsItsLifetime) {
  struct Case {
    const char* name;
    int32_t id;
    int uses;
    bool intoHero;  // DoUse, else DoUseDan
    int32_t paramID;
    // Counters after all uses of the case, in the order num, level, uses, rounds.
    Counters expected;
    int32_t paramChange;
    size_t buffs, goods;
  };
  // Item 510 has 2 uses, so the third adds nothing: 2 x 3 = 6 rounds and 2 x 5 = 10 gem1. Item 512
  // goes from 3 uses to 2 but applies no effect and enters no list. Item 511 applies its effect at
  // each use, while its counters stay at -1.
  const std::vector<Case> cases = {
      {"two uses of three rounds", 510, 1, true, kGem1, {0, -1, 1, 3}, 5, 1, 0},
      {"the third use finds none left", 510, 3, true, kGem1, {0, -1, 0, 6}, 10, 1, 0},
      {"no end: applied twice, added once", 511, 2, true, kGem2, {0, -1, -1, -1}, 2, 1, 0},
      {"liveRound 0 spends a use only", 512, 1, true, kGem3, {0, -1, 2, 0}, 0, 0, 0},
      {"not a buff: into the goods list", 513, 1, true, kAttack, {0, -1, -1, 2}, 2, 0, 1},
      {"from the bag: no hero list", 510, 1, false, kGem1, {0, -1, 1, 3}, 5, 0, 0},
      {"from the bag without end", 511, 2, false, kGem2, {0, -1, -1, -1}, 2, 0, 0},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Goods> goods = create(c.id);
    const int32_t before = param(c.paramID);
    // DoUse also enters a lasting item into one of the hero's lists; DoUseDan applies the effect
    // without that.
    for (int i = 0; i < c.uses; ++i) c.intoHero ? goods->DoUse() : goods->DoUseDan();
    EXPECT_EQ(countersOf(*goods), c.expected) << c.name;
    EXPECT_EQ(param(c.paramID) - before, c.paramChange) << c.name;
    EXPECT_EQ(hero().GetBufList().size(), c.buffs) << c.name;
    EXPECT_EQ(hero().GetGoodsList().size(), c.goods) << c.name;
    // Only after the checks, because it empties both lists and takes back the effects just
    // measured.
    hero().Clear();
  }
}

TEST_F(GoodsTest, ABuffOfTwoUsesRunsOutAfterItsRounds) {
  std::shared_ptr<Goods> buff = create(510);
  buff->DoUse();
  EXPECT_EQ(param(kGem1), 5);
  // One use gave 3 rounds; taking 2 leaves 1, so the buff goes on and its effect stays.
  EXPECT_TRUE(buff->AddRestRoundNum(-2));
  EXPECT_EQ(buff->mRestRoundNum, 1);
  // The last round ends it: the 5 gem1 are taken back and the hero's list is empty, but the unused
  // second use remains on the item.
  EXPECT_FALSE(buff->AddRestRoundNum(-1));
  EXPECT_EQ(param(kGem1), 0);
  EXPECT_TRUE(hero().GetBufList().empty());
  EXPECT_EQ(buff->mRestUseNum, 1) << "one use left for later";

  std::shared_ptr<Goods> held = create(511);
  held->DoUse();
  // Item 511 has no rounds to run out, so giving it up is one of the ways to take its effect back.
  held->DoNoHave();
  EXPECT_EQ(param(kGem2), 0) << "given up: undone";
}

TEST_F(GoodsTest, BuyingAndSellingCountRewardAndCharge) {
  std::shared_ptr<Goods> shop = create(514);
  // Enough for one purchase at 50, leaving 10, so the uncharged second purchase can be told apart
  // by the gold staying at 10.
  global().SetExParamI(kGold, 60, SetValueTypeEnum::Set);
  shop->DoBuy(true);
  EXPECT_EQ(shop->mNum, 1);
  EXPECT_EQ(param(kGem2), 1) << "buy reward";
  EXPECT_EQ(param(kGold), 10) << "charged 50";
  shop->DoBuy(false);
  EXPECT_EQ(shop->mNum, 2);
  EXPECT_EQ(param(kGold), 10) << "not charged";

  // Takes one from the count and pays both operations of the sell price: 10 + 10 + 5 = 25.
  shop->doSell();
  EXPECT_EQ(shop->mNum, 1);
  EXPECT_EQ(param(kGold), 25) << "sold for 10 + 5";
  shop->mNum = 0;
  // With a count of 0 neither the count nor the gold changes.
  shop->doSell();
  EXPECT_EQ(shop->mNum, 0);
  EXPECT_EQ(param(kGold), 25) << "nothing to sell";

  // A purchase does not add to a negative count: -5 becomes 1, not -4.
  shop->mNum = -5;
  shop->DoBuy(false);
  EXPECT_EQ(shop->mNum, 1) << "a negative count restarts at 1";
  shop->mNum = 127;
  // The level was raised by the purchases above, so it is put back to show that the wrapped count
  // leaves it alone.
  shop->mLevel = -1;
  shop->DoBuy(false);
  EXPECT_EQ(shop->mNum, -128);
  EXPECT_EQ(shop->mLevel, -1) << "a wrapped count does not activate";

  std::shared_ptr<Goods> food = create(515);
  // The amounts below build on this starting value: 20 - 5 = 15 after the purchase.
  ASSERT_EQ(param(kSurvive), 20);
  food->DoBuyInGame(true);
  EXPECT_EQ(food->mNum, 1);
  EXPECT_EQ(param(kSurvive), 15);
  EXPECT_TRUE(food->enoughBuy());
  // One point below the cost of 5, so the answer turns to false though the item itself has not
  // changed.
  hero().SetExParamI(kSurvive, 4, SetValueTypeEnum::Set);
  EXPECT_FALSE(food->enoughBuy());
  EXPECT_TRUE(create(500)->enoughBuy()) << "no cost";
}

TEST_F(GoodsTest, APurchaseThatCannotBePaidGivesNothing) {
  struct Case {
    const char* name;
    int32_t costID;  // 1: 50 gold; 3: 30 gold and 2 gem1
    int32_t gold, gem1;
    Goods::BuyResult result;
    // The count and the buy reward show whether anything was given, the last two whether anything
    // was charged. A refusal must leave all four as they were.
    int32_t num, gem2, goldAfter, gem1After;  // gem2: the buy reward
  };
  using R = Goods::BuyResult;
  const std::vector<Case> cases = {
      {"40 gold for 50", 1, 40, 0, R::NotEnough, 0, 0, 40, 0},
      {"60 gold for 50", 1, 60, 0, R::Done, 1, 1, 10, 0},
      {"the second cost short", 3, 100, 1, R::NotEnough, 0, 0, 100, 1},
      {"both costs paid", 3, 100, 2, R::Done, 1, 1, 70, 0},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Goods> shop = create(514);
    // Replaces the item's own cost of 50 gold, so the same item and reward can be tried with a
    // cost in two currencies.
    shop->mBuySpend = goodsSys().getGoodsBuyByID(c.costID);
    global().mUseCoinCount = 0;  // so that no spending achievement pays out gems meanwhile
    global().SetExParamI(kGold, c.gold, SetValueTypeEnum::Set);
    global().SetExParamI(kGem1, c.gem1, SetValueTypeEnum::Set);
    // Clears the reward of an earlier successful case, so a 1 can only come from this purchase.
    global().SetExParamI(kGem2, 0, SetValueTypeEnum::Set);
    EXPECT_EQ(shop->DoBuy(true), c.result) << c.name;
    EXPECT_EQ(shop->mNum, c.num) << c.name;
    EXPECT_EQ(param(kGem2), c.gem2) << c.name;
    EXPECT_EQ(param(kGold), c.goldAfter) << c.name;
    EXPECT_EQ(param(kGem1), c.gem1After) << c.name;
  }

  std::shared_ptr<Goods> food = create(515);  // 5 survival points
  hero().SetExParamI(kSurvive, 4, SetValueTypeEnum::Set);
  EXPECT_EQ(food->DoBuyInGame(true), Goods::BuyResult::NotEnough);
  EXPECT_EQ(food->mNum, 0);
  EXPECT_EQ(param(kSurvive), 4);
  // Without charging, the balance is not a bar: the same 4 points that were refused above now let
  // the purchase through.
  EXPECT_EQ(food->DoBuyInGame(false), Goods::BuyResult::Done) << "not charged";
  EXPECT_EQ(food->mNum, 1);
}

TEST_F(GoodsTest, DisplayTextsFollowTheRow) {
  struct Case {
    int32_t id;
    const char* quality;
    const char* background;
  };
  // The two texts do not depend on each other: 514 has a background number but no quality name.
  // Items 515 and 516 have no number, which leaves the bare path prefix.
  const std::vector<Case> cases = {
      {500, "普通", "Goods/bg/1"}, {502, "稀有", "Goods/bg/2"}, {510, "罕见", "Goods/bg/3"},
      {511, "史诗", "Goods/bg/4"}, {513, "传奇", "Goods/bg/5"}, {514, "", "Goods/bg/7"},
      {516, "", "Goods/bg/"},      {515, "", "Goods/bg/"},
  };
  for (const Case& c : cases) {
    // Reads the definition, not a held item, since these texts come from the row alone.
    const Goods* goods = goodsSys().getStdGoodsByID(c.id);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->GetQualityName(), c.quality) << c.id;
    EXPECT_EQ(goods->GetItemBGPath(), c.background) << c.id;
  }
  EXPECT_TRUE(goodsSys().getStdGoodsByID(10000)->IsAchieve());
  EXPECT_FALSE(goodsSys().getStdGoodsByID(10051)->IsAchieve()) << "world 0";
  EXPECT_FALSE(goodsSys().getStdGoodsByID(500)->IsAchieve()) << "a list of worlds";

  // One text for each operation, made of name, sign and value; a set operation reads "变为", and the
  // last one here has no name in front. A row without operations gives an empty list.
  EXPECT_EQ(goodsSys().getStdGoodsByID(516)->GetGoodeProperty(),
            (std::vector<std::string>{"宝石1+5", "白色的宝石变为2", "体质-3", "+1"}));
  EXPECT_TRUE(goodsSys().getStdGoodsByID(500)->GetGoodeProperty().empty());
}

// A plain TEST without the fixture, because the function is static and needs no pack.
TEST(GoodsSignTest, EachSetTypeHasItsSignAndAnUnknownOneNone) {
  struct Case {
    SetValueTypeEnum setType;
    const char* sign;
  };
  // The casts make values outside the three named ones, one above and one below; both must yield
  // an empty sign.
  for (const Case& c :
       {Case{SetValueTypeEnum::Set, "变为"}, Case{SetValueTypeEnum::Add, "+"},
        Case{SetValueTypeEnum::Dec, "-"}, Case{static_cast<SetValueTypeEnum>(3), ""},
        Case{static_cast<SetValueTypeEnum>(-1), ""}}) {
    EXPECT_EQ(Goods::GetStringfu(c.setType), c.sign) << static_cast<int32_t>(c.setType);
  }
}

}  // namespace
}  // namespace tl
