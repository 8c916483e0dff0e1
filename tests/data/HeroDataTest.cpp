/*
 * Takes heroes of the pack through their life in the game data: start values read from the row,
 * parameter changes with their broadcasts, the reset between runs, buffs and goods, gene chains,
 * and a save followed by a load. Integer and float parameters each live in two maps, one saved and
 * one for the run, and most of the tests turn on that split. Tests that reload go through
 * restartGameData() and then read the hero it returns, not the reference they held before.
 */
#include "data/HeroData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "DataTestSupport.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "pack/PackFixture.h"
#include "rules/ValueTypes.h"
#include "util/Errors.h"
#include "util/OrderedMap.h"

namespace tl::testing {
namespace {

using Sent = BroadcastLog::Sent;

constexpr int32_t kBody = 1000, kLifeBase = 1004, kRunBody = 1007, kLife = 1011, kAttack = 1012;
constexpr int32_t kSurvive = 1014;
// Pack hero parameters: 3050 is connected to 3051, 3052 a saved float, 3053 a per-run float.
constexpr int32_t kHeroLinkFrom = 3050, kHeroLinkTo = 3051, kHeroKeptRatio = 3052,
                  kHeroRatio = 3053;

// Hero 1 of the pack: Body 10, life base 50, attack 3, survival points 20, ratios 0.5 and 1.5;
// genes 900 (free, Body +2), 901 (adverts, Body +3, rescue), 902 (adverts, "Set" 4). Hero 2:
// locked, unlock cost 1, genes 911 (a cost) then 910 (free): its chain runs against id order.
class HeroDataTest : public PackFixture {
 protected:
  void SetUp() override {
    PackFixture::SetUp();
    global().SetCurHero(1);
  }
  // The result of GetHero is dereferenced unchecked, so the id must be a hero of the pack. Looking
  // it up on each call also gives the new hero after GlobalData::Release().
  HeroData& hero(int32_t id = 1) { return *global().GetHero(id); }
  std::shared_ptr<Goods> create(int32_t id) { return global().GetGoodsSys().CreateGoods(id); }
};

TEST_F(HeroDataTest, ANewHeroTakesItsStartValuesFromItsRow) {
  HeroData& h = hero();
  EXPECT_TRUE(h.mUnLock);
  EXPECT_FALSE(hero(2).mUnLock);
  // Exactly one of the two store pointers is set. It names the map that must hold the id, and it
  // also picks the integer or the float getter.
  struct Case {
    int32_t id;
    float value;
    const std::map<int32_t, int32_t>* intStore;
    const std::map<int32_t, float>* floatStore;
  };
  const std::vector<Case> cases = {
      {kBody, 10, &h.mSaveParamIDic, nullptr},
      {kLifeBase, 50, &h.mSaveParamIDic, nullptr},
      {kLife, 100, &h.mParamIDic, nullptr},  // life base + 5 x Body
      {kAttack, 3, &h.mParamIDic, nullptr},
      {kSurvive, 20, &h.mParamIDic, nullptr},
      {kHeroKeptRatio, 0.5f, nullptr, &h.mSaveParamFDic},
      {kHeroRatio, 1.5f, nullptr, &h.mParamFDic},
  };
  for (const Case& c : cases) {
    if (c.intStore) {
      // The getter alone would not show whether the value sits in the saved or the per-run map, so
      // the map is asked as well.
      EXPECT_TRUE(c.intStore->contains(c.id)) << c.id;
      EXPECT_EQ(h.GetExParamI(c.id), c.value) << c.id;
    } else {
      EXPECT_TRUE(c.floatStore->contains(c.id)) << c.id;
      EXPECT_FLOAT_EQ(h.GetExParamF(c.id), c.value) << c.id;
    }
  }
  // A float parameter is not converted for the integer getter: asking with the wrong type throws
  // just as an unknown id does.
  EXPECT_THROW(h.GetExParamI(kHeroRatio), MissingKeyError);
  EXPECT_THROW(h.GetExParamF(4242), MissingKeyError);
  EXPECT_EQ(hero(1).mHeroBuy, nullptr);
  ASSERT_NE(hero(2).mHeroBuy, nullptr);
  EXPECT_EQ(hero(2).mHeroBuy->getID(), 1);
}

TEST_F(HeroDataTest, ChangesBroadcastAndReachTheConnectedParameterFirst) {
  // Changes of kLife are announced as 200100, and those of the pack parameters 3050, 3051 and 3053
  // as 93050, 93051 and 93053.
  BroadcastLog log{200100, 93050, 93051, 93053};
  HeroData& h = hero();
  h.SetExParamI(kLife, 100, SetValueTypeEnum::Set);  // unchanged
  // The ratio is 1.5, and a difference of 0.0004 must not be announced.
  h.SetExParamF(kHeroRatio, 1.5004f, SetValueTypeEnum::Set);
  EXPECT_TRUE(log.sent().empty());

  h.SetExParamI(kLife, -30, SetValueTypeEnum::Add);
  // 3050 goes from 2 to 7. The connected 3051 is changed first, so 93051 has to come before 93050
  // in the log.
  h.SetExParamI(kHeroLinkFrom, 5, SetValueTypeEnum::Add);
  h.SetExParamF(kHeroRatio, 0.25f, SetValueTypeEnum::Set);
  EXPECT_EQ(h.GetExParamI(kLife), 70);
  EXPECT_EQ(h.GetExParamI(kHeroLinkFrom), 7);
  EXPECT_EQ(h.GetExParamI(kHeroLinkTo), 5);
  EXPECT_EQ(log.sent(), (std::vector<Sent>{{200100, 70.f}, {93051, 5.f}, {93050, 7.f}}));
  // The float change is missing from the sent list because it is delivered late. A single waiting
  // entry also shows that the 1.5004 above left none behind.
  ASSERT_EQ(bus().mWillDoCallback.size(), 1u);  // 93053 waits 100 ms
  EXPECT_EQ(bus().mWillDoCallback[0].mDelay, 100);
}

TEST_F(HeroDataTest, ARunResetPutsPerRunValuesBackSilently) {
  HeroData& h = hero();
  h.SetExParamI(kAttack, 9, SetValueTypeEnum::Set);
  h.SetExParamI(kRunBody, 4, SetValueTypeEnum::Set);
  h.SetExParamF(kHeroRatio, 3, SetValueTypeEnum::Set);
  h.SetExParamI(kBody, 1, SetValueTypeEnum::Add);
  // Listening starts after the four changes, so the log can hold only what the reset itself sends.
  BroadcastLog log{200000, 200003, 200100, 93053};
  h.ClearAllTempParam();
  EXPECT_EQ(h.GetExParamI(kAttack), 3);
  EXPECT_EQ(h.GetExParamI(kRunBody), 0);
  EXPECT_EQ(h.GetExParamI(kLife), 0);  // the row's life column; the attribute screen sets it
  EXPECT_FLOAT_EQ(h.GetExParamF(kHeroRatio), 1.5f);
  EXPECT_EQ(h.GetExParamI(kBody), 11);  // saved values stay
  EXPECT_TRUE(log.sent().empty());
  // An empty sent list is not enough, since 93053 is delivered with a delay: nothing may be
  // waiting either.
  EXPECT_TRUE(bus().mWillDoCallback.empty());
}

TEST_F(HeroDataTest, BuffsCountDownAndTheOnesThatRunOutLeave) {
  HeroData& h = hero();
  std::vector<std::shared_ptr<Goods>> buffs;
  // Three separate objects of the same id 510: the buff list tells them apart by object and does
  // not merge them by id.
  for (const int rounds : {1, 2, 5}) {
    buffs.push_back(create(510));
    buffs.back()->SetRestRoundNum(rounds);
    h.AddBuf(buffs.back());
  }
  h.AddBuf(buffs[0]);  // the same object is held once
  ASSERT_EQ(h.GetBufList().size(), 3u);
  // Spending zero rounds must neither lower a count nor drop a buff, not even the one with a
  // single round left.
  h.SpendRound(0);
  EXPECT_EQ(buffs[0]->mRestRoundNum, 1);
  // The buffs with 1 and 2 rounds left are used up and go, so a count that lands exactly on 0 is
  // out too; the third goes from 5 to 3.
  h.SpendRound(2);
  ASSERT_EQ(h.GetBufList().size(), 1u);
  EXPECT_EQ(h.GetBufList()[0], buffs[2]);
  EXPECT_EQ(buffs[2]->mRestRoundNum, 3);
  h.RemoveBuf(buffs[2].get());
  EXPECT_TRUE(h.GetBufList().empty());
}

TEST_F(HeroDataTest, GoodsOfTheRun) {
  HeroData& h = hero();
  const std::shared_ptr<Goods> first = create(500);
  first->setNum(1);
  h.AddGoodsLong(first);
  h.AddGoodsLong(create(500));  // one more of a held id raises the count
  ASSERT_EQ(h.GetGoodsList().size(), 1u);
  EXPECT_EQ(h.GetGoods(500)->getNum(), 2);
  EXPECT_EQ(h.GetGoods(501), nullptr);

  // AutoAdd chooses the list from the goods: 511 ends up among the buffs and 512 among the
  // ordinary goods. Equipment is added by its own call here.
  h.AutoAdd(create(511));  // a buff
  h.AutoAdd(create(512));
  h.AddEquip(create(513));
  EXPECT_NE(h.GetBuf(511), nullptr);
  EXPECT_NE(h.GetGoods(512), nullptr);
  EXPECT_NE(h.GetEquip(513), nullptr);
  EXPECT_EQ(h.GetBuf(512), nullptr);
  h.Clear();
  EXPECT_TRUE(h.GetGoodsList().empty() && h.GetEquipList().empty() && h.GetBufList().empty());
}

// ---- genes -----------------------------------------------------------------------------------

TEST_F(HeroDataTest, GeneChainsStartWithTheirFreeGenesUnlocked) {
  EXPECT_EQ(hero(1).mDNAGoodsList,
            (OrderedMap<int32_t, bool>{{900, true}, {901, false}, {902, false}}));
  // Chain order, not id order.
  EXPECT_EQ(hero(2).mDNAGoodsList, (OrderedMap<int32_t, bool>{{911, false}, {910, true}}));
}

TEST_F(HeroDataTest, GeneBonusesChangeTheSavedValuesDirectly) {
  struct Case {
    const char* name;
    std::vector<int32_t> genes;
    int32_t body;  // from 10
  };
  const std::vector<Case> cases = {
      {"+2 and +3", {900, 901}, 15},
      {"a Set of 4 lowers by 4", {902}, 6},
  };
  for (const Case& c : cases) {
    // Each case needs a hero with Body 10 again, so the game data is dropped before hero() looks
    // it up.
    GlobalData::Release();
    HeroData& h = hero();
    BroadcastLog log{93050, 93051, 200100};
    for (const int32_t gene : c.genes) {
      h.DNAUnLock(*global().GetGoodsSys().getStdGoodsByID(gene));
    }
    // 900 and 901 give 10 + 2 + 3 = 15. For 902 the 4 is taken off, 10 - 4 = 6, and does not
    // become the new value.
    EXPECT_EQ(h.GetExParamI(kBody), c.body) << c.name;
    EXPECT_TRUE(log.sent().empty()) << c.name;
    // A new bus keeps the listeners and waiting calls of this case out of the next one.
    bus() = BroadcastMgr();
  }
}

TEST_F(HeroDataTest, TheRescueGeneCountsOnceUnlocked) {
  EXPECT_FALSE(hero().GetHeroDnaTypeLockState(1));
  EXPECT_TRUE(hero().GetHeroDnaTypeLockState(0));
  // Writing the flag straight into the map unlocks the gene without going through DNAUnLock.
  hero().mDNAGoodsList.at(901) = true;
  EXPECT_TRUE(hero().GetHeroDnaTypeLockState(1));
  EXPECT_FALSE(hero().GetHeroDnaTypeLockState(7));
}

TEST_F(HeroDataTest, ALoadedGeneMapFollowsTheChainInTheTables) {
  HeroData& h = hero();
  // 900 is free, yet it is stored as locked to show that a saved state wins over the free state.
  // 902 is left out so that the load has to add it.
  h.mDNAGoodsList = {{900, false}, {901, true}, {905, true}, {910, true}};
  h.SetExParamI(kBody, 20, SetValueTypeEnum::Set);
  h.SetExParamI(kAttack, 8, SetValueTypeEnum::Set);

  HeroData& back = *restartGameData().GetHero(1);
  // 905 is no gene and 910 belongs to another chain; 902 joins in its free state.
  EXPECT_EQ(back.mDNAGoodsList,
            (OrderedMap<int32_t, bool>{{900, false}, {901, true}, {902, false}}));
  // 901 is loaded as unlocked, but its +3 is not applied a second time: the saved 20 stays 20.
  EXPECT_EQ(back.GetExParamI(kBody), 20);
  EXPECT_EQ(back.GetExParamI(kAttack), 3);  // per-run values come from the row again
  EXPECT_EQ(back.GetExParamI(kLife), 150);  // 50 + 5 x 20
}

TEST_F(HeroDataTest, AGeneChainKeepsItsOrderThroughASaveAndALoad) {
  struct Case {
    const char* name;
    OrderedMap<int32_t, bool> saved;
  };
  // An older build stored the map by id (910 before 911); this one stores it in chain order.
  const std::vector<Case> cases = {
      {"stored by id, as an older save holds it", {{910, true}, {911, true}}},
      {"stored in chain order", {{911, true}, {910, true}}},
  };
  for (const Case& c : cases) {
    GlobalData::Release();
    hero(2).mDNAGoodsList = c.saved;
    // 911 unlocked and 910 locked is the reverse of the start states, so a load that fell back on
    // those would be noticed.
    hero(2).mDNAGoodsList.at(910) = false;
    HeroData& back = *restartGameData().GetHero(2);
    EXPECT_EQ(back.mDNAGoodsList, (OrderedMap<int32_t, bool>{{911, true}, {910, false}})) << c.name;
  }
}

TEST_F(HeroDataTest, ASaveOlderThanASavedParameterGetsItFromTheRow) {
  HeroData& h = hero();
  h.SetExParamI(kBody, 20, SetValueTypeEnum::Set);
  // Taking the entries out of the saved maps imitates a save written before these two parameters
  // existed.
  h.mSaveParamIDic.erase(kLifeBase);
  h.mSaveParamFDic.erase(kHeroKeptRatio);

  HeroData& back = *restartGameData().GetHero(1);
  // Only the missing entries are filled from the row; a value that was saved, here 20 instead of
  // the row's 10, is kept.
  EXPECT_EQ(back.GetExParamI(kBody), 20);
  EXPECT_EQ(back.GetExParamI(kLifeBase), 50);
  EXPECT_FLOAT_EQ(back.GetExParamF(kHeroKeptRatio), 0.5f);
}

}  // namespace
}  // namespace tl::testing
