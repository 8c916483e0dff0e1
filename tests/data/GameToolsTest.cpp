#include "data/GameTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "pack/PackFixture.h"
#include "rules/ValueTypes.h"
#include "run/TxtDirector.h"

namespace tl::testing {
namespace {

using GameToolsTest = PackFixture;

TEST_F(GameToolsTest, WithoutADirectorTheRoundIsZero) {
  EXPECT_EQ(TxtDirector::Current(), nullptr);
  GameTools::SetRound(SetValueTypeEnum::Set, 5);
  EXPECT_EQ(GameTools::GetCurRound(), 0);
  EXPECT_EQ(GameTools::GetCurTimeStr(), "");  // no world either
  global().SetCurWorld(1000);
  EXPECT_EQ(GameTools::GetCurTimeStr(), "2020/1/30");
}

TEST_F(GameToolsTest, GoldShortcutsUseTheLiveStore) {
  GameTools::SetGlobalGold(SetValueTypeEnum::Add, 70);
  EXPECT_EQ(GameTools::GetGold(), 70);
  EXPECT_EQ(global().mCoinCount, 70);
  EXPECT_TRUE(GameTools::IsGold(GlobalData::GoldID));
  EXPECT_FALSE(GameTools::IsGold(1000001));
}

TEST_F(GameToolsTest, GoodsWithoutASellPriceLeaveTheListWhenTheyAreValued) {
  GoodsSystem& goods = global().GetGoodsSys();
  // 501 sells for 10 + 5 gold, 514 for the same price, 500 for nothing.
  std::vector<std::shared_ptr<Goods>> list = {goods.CreateGoods(500), goods.CreateGoods(501),
                                              goods.CreateGoods(514)};
  list[1]->setNum(2);
  list[2]->setNum(1);
  EXPECT_EQ(GameTools::GetSellGoldFromGoodsList(list), 45);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->mID, 501);
  EXPECT_EQ(list[1]->mID, 514);
}

TEST_F(GameToolsTest, HeldWorldAchievementsAreCountedByWorld) {
  // Achievement goods: 10000, 10001, 10003 of world 1000, 10002 of 1001, 10051 of world 0 (no
  // world of the tables).
  GoodsSystem& goods = global().GetGoodsSys();
  for (const int32_t id : {10003, 10000, 10002, 10051}) goods.GetSaveGoods(id)->setNum(1);
  goods.GetSaveGoods(10003)->setNum(0);
  EXPECT_EQ(GameTools::GetAllAchieveIDList(), (std::vector<int32_t>{10000, 10002}));
  EXPECT_EQ(GameTools::GetAllWorldAchieve(), 2);
  struct Case {
    int32_t world, held;
  };
  for (const Case& c : {Case{1000, 1}, Case{1001, 1}, Case{1002, 0}, Case{0, 1}, Case{-1, 2}}) {
    EXPECT_EQ(GameTools::GetWorldAchieve(c.world), c.held) << c.world;
  }
}

// The in-world time needs a running director: the application on the pack, as a run has it.
TEST(GameToolsTime, TheInWorldTimeShowsTheShownPartsOfTheStartTime) {
  GlobalData::Release();
  AppDriver driver{{}, TL_PACK_RESOURCES};
  driver.step();
  auto& director = driver.appNode().createChild("Director").addComponent<TxtDirector>();
  director.OnUsed(true);
  ASSERT_EQ(TxtDirector::Current(), &director);
  struct Case {
    int32_t world, round;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1002, 0, "2000/1/1"},  // zero parts take the first of their range
      {1000, 3, "2020/2/2"},  // across the end of a month
      {1001, 2, "09:00:00"},  // the date hidden
  };
  for (const Case& c : cases) {
    GlobalData::Ins().SetCurWorld(c.world);
    GameTools::SetRound(SetValueTypeEnum::Set, c.round);
    EXPECT_EQ(GameTools::GetCurRound(), c.round);
    EXPECT_EQ(GameTools::GetCurTimeStr(), c.text) << c.world;
  }
  GlobalData::Release();
}

}  // namespace
}  // namespace tl::testing
