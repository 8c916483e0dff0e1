/*
 * Exercises the work around a run rather than its story: what the shop offers and takes, what the
 * end of a run pays, and how a setup turns points and carried goods into a started run. Tests that
 * touch game data build a PackRun first, because hero(), the goods tables and the current world
 * are reached through GlobalData. They then call RunShop, SettleRunEnd or RunSetup directly and
 * read the result back from the same globals. Tests that compare several starting states build a
 * new PackRun for each, so that points or goods spent by one case do not reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/GameTools.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "engine/Log.h"
#include "rules/ValueTypes.h"
#include "run/RunEnd.h"
#include "run/RunFixture.h"
#include "run/RunSetup.h"
#include "run/RunShop.h"

namespace tl {
namespace {

using testing::PackRun;

// Dereferences without a check, so a PackRun has to be alive: its constructor is what makes hero 1
// current.
HeroData& hero() {
  return *GlobalData::Ins().GetCurHero();
}

// An empty slot is written as 0, so the list keeps one entry per slot and a missing offer shows up
// in the comparison.
std::vector<int32_t> offerIDs(const RunShop& shop) {
  std::vector<int32_t> ids;
  for (const Goods* goods : shop.mItems) ids.push_back(goods ? goods->mID : 0);
  return ids;
}

// randCount answers indexes into a list of goods, not goods ids. The draws are random, so the
// properties are checked over twenty rounds instead of once.
TEST(RunShop, ThreeDrawsAreDistinctWhileThereAreGoodsAndTheFirstFillsTheRest) {
  PackRun run;
  // With nothing to draw from there is no result at all, which callers have to test before
  // dereferencing.
  EXPECT_EQ(RunShop::randCount(3, 0), std::nullopt);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(RunShop::randCount(3, 1), (std::vector<int32_t>{0, 0, 0}));
    // Two goods cannot fill three slots with distinct draws: 0 and 1 come out in either order and
    // index 0 fills the third, hence the sort before comparing with 0, 0, 1.
    std::vector<int32_t> two = *RunShop::randCount(3, 2);
    std::ranges::sort(two);
    EXPECT_EQ(two, (std::vector<int32_t>{0, 0, 1}));
    const std::vector<int32_t> five = *RunShop::randCount(3, 5);
    // A set drops duplicates, so a size of 3 proves the three indexes distinct.
    EXPECT_EQ(std::set<int32_t>(five.begin(), five.end()).size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(five, [](int32_t k) { return k >= 0 && k < 5; }));
  }
}

TEST(RunShop, OffersComeFromTheWorldsGoodsOfTheAskedQuality) {
  PackRun run;
  RunShop shop;
  // The shop already holds ordinary offers when it is built, with no draw asked for.
  EXPECT_EQ(offerIDs(shop), (std::vector<int32_t>{500, 500, 500})) << "one ordinary goods";
  ASSERT_TRUE(shop.SeniorRand());
  EXPECT_EQ(offerIDs(shop), (std::vector<int32_t>{601, 601, 601}));

  // The same shop is kept while the world changes: a draw has to look up the current world's goods
  // anew, not reuse those found at construction.
  GlobalData::Ins().SetCurWorld(1000);
  ASSERT_TRUE(shop.OrdinaryRand());
  // Which of the two goods is drawn first depends on the random source, so the ids are sorted. The
  // filler is the first of the list, 500, which therefore appears twice.
  std::vector<int32_t> ids = offerIDs(shop);
  std::ranges::sort(ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{500, 500, 602})) << "the first of two fills in";
}

TEST(RunShop, RefreshingCostsTenSurvivalPointsAndBuyingPaysThePrice) {
  struct Case {
    int32_t points;
    RunShop::Result refresh;
    int32_t left;
  };
  // The cases stand around the cost of 10: exactly enough leaves 0, 25 leaves 15, and 9 is refused
  // with the points untouched.
  for (const Case& c : {Case{10, RunShop::Result::Done, 0}, Case{25, RunShop::Result::Done, 15},
                        Case{9, RunShop::Result::NotEnoughPoints, 9}}) {
    PackRun run;
    hero().SetExParamI(HeroData::SurvivalID, c.points, SetValueTypeEnum::Set);
    RunShop shop;
    EXPECT_EQ(shop.RefreshOrdinary(), c.refresh) << c.points;
    EXPECT_EQ(hero().GetExParamI(HeroData::SurvivalID), c.left) << c.points;
  }

  PackRun run;
  RunShop shop;
  // Goods 515 costs 5 survival points and is used at once.
  shop.mItems = {GlobalData::Ins().GetGoodsSys().getStdGoodsByID(515), nullptr, nullptr};
  // One point short of the price of 5, so the refusal is tested at its edge, and no goods may
  // reach the hero.
  hero().SetExParamI(HeroData::SurvivalID, 4, SetValueTypeEnum::Set);
  EXPECT_FALSE(shop.Affordable(0));
  EXPECT_EQ(shop.Buy(0), RunShop::Result::NotEnoughPoints);
  EXPECT_EQ(hero().GetGoods(515), nullptr);
  // 12 points pay for two purchases of 5 and leave 2. A purchase does not empty its slot, so the
  // same index can be bought again.
  hero().SetExParamI(HeroData::SurvivalID, 12, SetValueTypeEnum::Set);
  EXPECT_EQ(shop.Buy(0), RunShop::Result::Done);
  EXPECT_EQ(shop.Buy(0), RunShop::Result::Done);
  EXPECT_EQ(hero().GetExParamI(HeroData::SurvivalID), 2);
  ASSERT_NE(hero().GetGoods(515), nullptr);
  EXPECT_EQ(hero().GetGoods(515)->getNum(), 2) << "a second one adds to the first";
  EXPECT_EQ(shop.Buy(1), RunShop::Result::NoOffer);
}

// The survival points suffice in both rounds (20 against 4), so gem2 alone decides whether the
// offer can be bought.
TEST(RunShop, AnOfferIsBoughtOnlyWhenEveryCostCanBePaid) {
  for (const int32_t gem2 : {0, 1}) {
    PackRun run;
    // Goods 515 as if its row named cost 4: 4 survival points and 1 gem2.
    Goods& food = *const_cast<Goods*>(GlobalData::Ins().GetGoodsSys().getStdGoodsByID(515));
    // This changes the shared definition of goods 515, not a copy, so whatever reads that
    // definition afterwards sees the replaced cost.
    food.mBuySpend = GlobalData::Ins().GetGoodsSys().getGoodsBuyByID(4);
    hero().SetExParamI(HeroData::SurvivalID, 20, SetValueTypeEnum::Set);
    GlobalData::Ins().SetExParamI(1000002, gem2, SetValueTypeEnum::Set);
    RunShop shop;
    shop.mItems = {&food, nullptr, nullptr};
    EXPECT_EQ(RunShop::BuyPrice(food), 4) << "the price shown is the first cost";
    EXPECT_EQ(shop.Affordable(0), gem2 == 1) << gem2;
    // All costs must be checked before the first is taken: a purchase that paid as it went would
    // have left 16 survival points here.
    if (gem2 == 0) {
      EXPECT_EQ(shop.Buy(0), RunShop::Result::NotEnoughPoints);
      EXPECT_EQ(hero().GetGoods(515), nullptr);
      EXPECT_EQ(hero().GetExParamI(HeroData::SurvivalID), 20);
    } else {
      EXPECT_EQ(shop.Buy(0), RunShop::Result::Done);
      EXPECT_NE(hero().GetGoods(515), nullptr);
    }
  }
}

// Two units of 620 bring 200 gold, 100 each, while 621 is held too but stays out of the sale.
TEST(RunEnd, TheEndingEventsRewardsNameTheEndingAndTheSaleIsCredited) {
  PackRun run;
  hero().AddGoodsLong(GlobalData::Ins().GetGoodsSys().CreateGoods(620));
  hero().AddGoodsLong(GlobalData::Ins().GetGoodsSys().CreateGoods(620));
  hero().AddGoodsLong(GlobalData::Ins().GetGoodsSys().CreateGoods(621));
  hero().GetGoods(620)->setNum(2);
  // Noted before the ending event runs, so that the 215 expected in mAddCoin covers both the
  // event's 15 and the sale's 200.
  GlobalData::Ins().mycoin = GameTools::GetGold();
  int32_t ends = 0;
  Singleton<BroadcastMgr>::Ins().add(BroadcastEnum::PartGameEndEvent,
                                     [&](const BoxList&) { ++ends; });
  EventMgr::Ins()->GetEvt(2880).DoEvent(nullptr);  // gains 15 gold and ending goods 10003

  // No ending is passed in: the event run just above is what tells the settling which rewards to
  // report.
  const RunEndResult end = SettleRunEnd();
  EXPECT_TRUE(end.mHasPrices);
  EXPECT_EQ(end.mAddGold, 15) << "the two gold entries of its reward, 10 and 5";
  ASSERT_NE(end.mEnding, nullptr);
  EXPECT_EQ(end.mEnding->mID, 10003);
  ASSERT_EQ(end.mSold.size(), 1u) << "only goods marked for sale";
  EXPECT_EQ(end.mSold[0]->mID, 620);
  EXPECT_EQ(end.mSaleGold, 200);
  EXPECT_EQ(end.mAddCoin, 215);
  EXPECT_EQ(ends, 1) << "once per run end, though the ending event has two rewards";
}

// With alsoHeld the goods are both in the account and with the hero. They must still be sold as
// one entry for 200 gold, not twice for 400.
TEST(RunEnd, SoldAccountGoodsLeaveTheAccountSoALaterEndDoesNotSellThemAgain) {
  for (const bool alsoHeld : {false, true}) {
    PackRun run;
    GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
    // A loaded save receives every definition the tables added, goods for sale among them.
    std::shared_ptr<Goods> saved = goods.CreateGoods(620);
    saved->setNum(2);
    goods.mGoodsList.push_back(saved);
    if (alsoHeld) hero().AddGoodsLong(saved);
    EventMgr::Ins()->GetEvt(2880).DoEvent(nullptr);

    const RunEndResult first = SettleRunEnd();
    ASSERT_EQ(first.mSold.size(), 1u) << alsoHeld;
    EXPECT_EQ(first.mSold[0]->mID, 620);
    // The result keeps the count of 2 although the account's goods drop to 0, so mSold cannot
    // simply point at the account's object.
    EXPECT_EQ(first.mSold[0]->getNum(), 2) << "the count as sold";
    EXPECT_EQ(first.mSaleGold, 200) << alsoHeld;
    EXPECT_EQ(saved->getNum(), 0) << "sold out of the account";

    const int32_t gold = GameTools::GetGold();
    // No event runs in between: the second settling meets the same ending with nothing left to
    // sell, and the gold must not move.
    const RunEndResult second = SettleRunEnd();
    EXPECT_TRUE(second.mSold.empty()) << alsoHeld;
    EXPECT_EQ(second.mSaleGold, 0);
    EXPECT_EQ(GameTools::GetGold(), gold);
  }
}

TEST(RunEnd, AnEndWithoutRewardsIsReportedAndPaysNothing) {
  PackRun run;
  EventMgr::Ins()->GetEvt(2841).DoEvent(nullptr);
  // Read after the event, so the comparison below measures the settling alone.
  const int32_t gold = GameTools::GetGold();
  const RunEndResult end = SettleRunEnd();
  EXPECT_FALSE(end.mHasPrices);
  EXPECT_EQ(GameTools::GetGold(), gold);
  EXPECT_TRUE(run.game.log().contains("EndUI.DoStart Error! 奖励不能为空！"));
}

TEST(RunEnd, TheLifeTimeNamesTheUnitOfOneRound) {
  // The number is not converted, only the unit is chosen: 35 rounds of 60 seconds are 35 minutes.
  // A month counts as 30 days and a year as 365. A length that matches no unit exactly, such as
  // 7200, leaves the bare number.
  const std::map<int32_t, std::string> cases = {{60, "35分钟"},     {3600, "35小时"},
                                                {86400, "35天"},    {2592000, "35月"},
                                                {31536000, "35年"}, {7200, "35"}};
  for (const auto& [roundSec, text] : cases) EXPECT_EQ(LifeTimeText(35, roundSec), text);
}

TEST(RunSetup, PointsAreSpentWithinThePoolAndNeverBelowTheHerosOwn) {
  RunSetup setup;
  setup.SetPoint(15);
  struct Step {
    int32_t id, num;
    bool changed;
    int32_t left;
  };
  // From a pool of 15: 5 on id 1 leaves 10, taking back 6 is refused because only 5 were added,
  // and taking back 5 restores 15. Id 5 names no attribute. Then 15 on id 2 empties the pool, so
  // id 3 gets nothing, and one point taken back leaves 1.
  for (const Step& s :
       {Step{1, 5, true, 10}, Step{1, -6, false, 10}, Step{1, -5, true, 15}, Step{5, 1, false, 15},
        Step{2, 15, true, 0}, Step{3, 1, false, 0}, Step{2, -1, true, 1}})
    EXPECT_EQ(setup.AddPoint(s.id, s.num), s.changed) << s.id << " " << s.num;
  EXPECT_EQ(setup.NPoint, 1);
  // Gathers the 14 points still on id 2 and the free one before putting all 15 on id 3. Ids count
  // from 1, so id 3 is mAdd[2].
  setup.AddAllPoint(3);
  EXPECT_EQ(setup.mAdd, (std::array<int32_t, 4>{0, 0, 15, 0}));
  EXPECT_EQ(setup.NPoint, 0);
}

TEST(RunSetup, TheRandomSplitSpendsEveryPoint) {
  PackRun run;
  RunSetup setup;
  setup.SetPoint(15);
  for (int i = 0; i < 30; ++i) {
    // Called again without a reset, so a split has to replace the one before it; adding to it
    // would exceed 15.
    setup.RandP();
    EXPECT_EQ(setup.NPoint, 0);
    EXPECT_EQ(setup.mAdd[0] + setup.mAdd[1] + setup.mAdd[2] + setup.mAdd[3], 15);
  }
}

TEST(RunSetup, StartingARunSetsTheRunsValuesAndTakesTheCarriedGoodsAlong) {
  PackRun run;
  GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
  goods.FindSaveGoods(501)->setNum(1);
  int32_t started = 0;
  Singleton<BroadcastMgr>::Ins().add(BroadcastEnum::PartGameStartEvent, [&](const BoxList& v) {
    started = std::get<int32_t>(v.at(0));
  });
  RunSetup setup;
  setup.SetPoint(15);
  // Loads the hero's own values into mBase, on which the added points are put: 8 plus the 5 for IQ
  // gives the 13 expected in 1008, while 1007 stays at its base of 10.
  setup.changeHe();
  EXPECT_EQ(setup.mBase, (std::array<int32_t, 4>{10, 8, 6, 4}));
  setup.AddPoint(RunSetup::IQ, 5);
  // The carried unit moves from the account to the hero, so one count falls to 0 as the other
  // becomes 1.
  setup.StartGame({501});

  EXPECT_EQ(hero().GetExParamI(1007), 10);
  EXPECT_EQ(hero().GetExParamI(1008), 13);
  EXPECT_EQ(hero().GetExParamI(1011), 50) << "life from the base life";
  EXPECT_EQ(goods.FindSaveGoods(501)->getNum(), 0);
  ASSERT_NE(hero().GetGoods(501), nullptr);
  EXPECT_EQ(hero().GetGoods(501)->getNum(), 1);
  EXPECT_EQ(GameTools::GetCurWorld()->mLoopCount, 1);
  EXPECT_EQ(started, 1003);
}

TEST(RunSetup, ANewRunEndsWhatAnEarlierRunLeftOnTheHero) {
  PackRun run;
  GlobalData& data = GlobalData::Ins();
  const int32_t gem = data.GetExParamI(1000001);
  // Buff 510 raises gem 1000001 by 5 a use; a run that never reached its end left it in force.
  std::shared_ptr<Goods> buff = data.GetGoodsSys().CreateGoods(510);
  buff->DoUse();
  buff->DoUse();
  // Makes sure that there is something to undo. Both uses have to be taken back by the start,
  // since undoing one would leave the gem 5 too high.
  ASSERT_EQ(data.GetExParamI(1000001), gem + 10);
  RunSetup setup;
  setup.StartGame({});
  EXPECT_EQ(data.GetExParamI(1000001), gem);
  EXPECT_TRUE(hero().GetBufList().empty());
}

TEST(RunSetup, OnlyGoodsTheAccountHoldsAreTakenAlong) {
  struct Case {
    const char* name;
    int32_t held;  // units of account goods 501
    std::vector<int32_t> carried;
    std::vector<int32_t> notOwned;
    int32_t heldAfter, inRun;  // 501 left in the account, 501 in the hero's run goods
  };
  // Ownership is counted by unit, not by id: with one held and two carried, the first 501 is taken
  // and the second is reported as not owned.
  const std::vector<Case> cases = {
      {"none held", 0, {501}, {501}, 0, 0},
      {"one held, two carried", 1, {501, 501}, {501}, 0, 1},
      {"two held, two carried", 2, {501, 501}, {}, 0, 2},
      {"no account goods of the id", 1, {9999}, {9999}, 1, 0},
      {"nothing carried", 1, {}, {}, 1, 0},
  };
  for (const Case& c : cases) {
    PackRun run;
    // A sink of its own keeps messages logged while the game was built out of the check for the
    // error line.
    engine::MemoryLogSink log;
    const engine::ScopedLogSink scoped(log);
    Goods& account = *GlobalData::Ins().GetGoodsSys().FindSaveGoods(501);
    account.setNum(c.held);
    // Has to be asked before the start, which takes units out of the account and so would change
    // the answer.
    EXPECT_EQ(RunSetup::NotOwned(c.carried), c.notOwned) << c.name;
    RunSetup setup;
    // Goods that are not owned do not stop the start here: they are logged and left behind, and
    // the rest is taken along.
    setup.StartGame(c.carried);
    EXPECT_EQ(account.getNum(), c.heldAfter) << c.name;
    const Goods* taken = hero().GetGoods(501);
    EXPECT_EQ(taken ? taken->getNum() : 0, c.inRun) << c.name;
    EXPECT_EQ(log.contains("RunSetup.StartGame 没有这个物品，不能带入!"), !c.notOwned.empty())
        << c.name;
  }
}

}  // namespace
}  // namespace tl
