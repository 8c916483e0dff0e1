/*
 * Checks how achievements count, complete, pay their rewards and appear in the lists, using the
 * pack's rows. Counters move when gold changes or when a test sends a broadcast itself. An
 * achievement that reaches its target is granted at once if the queue datas() is empty; otherwise
 * it waits there until the ones before it are removed and GetAchRew() is called on it. Tests that
 * need an immediate grant therefore have to start from an empty queue.
 */
#include "data/AchievementManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/AchievementData.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "pack/PackFixture.h"
#include "rules/ValueTypes.h"

namespace tl {
namespace {

using testing::kGem1;
using testing::kGem2;
using testing::kGold;
constexpr int32_t kPoints = 1001000;

// Achievements of the pack: 1-12 one per counter kind 101-111 (6 and 7 both count spent gold;
// 10-12 belong to world 1000), 5 = 1000 gold gained (reward 50 gold and 10 points), 13 → 14 a
// chain on gold gained (200, then 5000).
class AchievementTest : public testing::PackFixture {
 protected:
  // Goes through global() on each call, so after GlobalData::Release() or restartGameData() it
  // reaches the new manager, where a stored reference would not.
  AchievementManager& mgr() { return global().GetAchMgr(); }
  // Dereferences the lookup without a null check, so the id must be one the manager knows.
  AchievementData& ach(int32_t id) { return *mgr().GetAchievement(id); }
  // Copies the ids of one list in display order, so that a list from before a change can be
  // compared with the one after it. World -1 is the general list.
  std::vector<int32_t> shown(int32_t worldID) {
    std::vector<int32_t> ids;
    for (const AchievementData* data : mgr().worldAchList()[worldID]) ids.push_back(data->mID);
    return ids;
  }
  void hold(int32_t goodsID) { global().GetGoodsSys().GetSaveGoods(goodsID)->setNum(1); }
};

TEST_F(AchievementTest, ReachingTheTargetGrantsRewardAnnouncesAndReports) {
  // 999 gold also passes the target of 13, which completes and enters the queue. That is why the
  // queue is cleared below: with 13 still in it, 5 would only be queued and its reward would not
  // be paid.
  global().SetExParamI(kGold, 999, SetValueTypeEnum::Add);
  EXPECT_EQ(ach(5).mCurNum, 999);
  EXPECT_FALSE(ach(5).mIsEnd) << "short of 1000";
  EXPECT_TRUE(ach(13).mIsEnd) << "200 gold was enough for 13";
  mgr().datas().clear();  // its announcement confirmed

  global().SetExParamI(kGold, 1, SetValueTypeEnum::Add);
  EXPECT_TRUE(ach(5).mIsEnd);
  EXPECT_TRUE(ach(5).mIsShowUI);
  EXPECT_EQ(global().GetExParamI(kGold), 1050) << "50 gold of reward";
  EXPECT_EQ(global().GetExParamI(kPoints), 10 + 0) << "10 points; 13's reward gives none";
  EXPECT_TRUE(logged("HttpManager (offline): SetAchTop", engine::LogLevel::Info));
  EXPECT_TRUE(logged("打点事件名称：完成富有成就", engine::LogLevel::Warning));
  // Finished so far are 13 and 5.
  EXPECT_EQ(mgr().achFinishNum(), 2);
}

TEST_F(AchievementTest, TwoTargetsOnOneBroadcastAreGrantedOneAfterTheOther) {
  global().SetExParamI(kGold, 200, SetValueTypeEnum::Add);
  // 6 and 7 both count spent gold and reach their targets on this one change. 13 is already in the
  // queue from the gain above, so the order becomes 13, 6, 7 and neither new one is granted yet.
  global().SetExParamI(kGold, 100, SetValueTypeEnum::Dec);  // spend 100: achievements 6 and 7
  std::vector<AchievementData*>& queue = mgr().datas();
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0]->mID, 13) << "still waiting for its announcement to be confirmed";
  EXPECT_FALSE(ach(6).mIsEnd) << "queued behind the shown one";

  // The announcement window confirms the shown one and grants the next.
  queue.erase(queue.begin());
  // Erasing the confirmed entry first makes 6 the front. Granting it completes only 6, and 7 goes
  // on waiting for its own turn.
  queue.front()->GetAchRew();
  EXPECT_TRUE(ach(6).mIsEnd);
  EXPECT_FALSE(ach(7).mIsEnd);
  queue.erase(queue.begin());
  queue.front()->GetAchRew();
  EXPECT_TRUE(ach(7).mIsEnd);
  // A second call on a finished achievement must pay nothing: 3 * 5 = 15 gems, where a repeated
  // payment would give 20.
  ach(7).GetAchRew();
  EXPECT_EQ(global().GetExParamI(kGem1), 15) << "granted once each: 13, 6 and 7 give 5";
}

TEST_F(AchievementTest, AChainShowsItsCurrentMember) {
  const std::vector<int32_t> general = shown(-1);
  const auto at13 = std::find(general.begin(), general.end(), 13);
  ASSERT_NE(at13, general.end());
  EXPECT_EQ(std::count(general.begin(), general.end(), 14), 0) << "before 13 is completed";
  // The index is taken from the copied list, so it still marks the old slot of 13 after the
  // manager's own list has changed.
  const auto position = at13 - general.begin();

  global().SetExParamI(kGold, 200, SetValueTypeEnum::Add);
  ASSERT_TRUE(ach(13).mIsEnd);
  EXPECT_EQ(shown(-1)[position], 14) << "the successor takes its place";
  EXPECT_EQ(shown(-1).size(), general.size());

  // The lists are built again from the loaded data, so the completed 13 must be passed over for 14
  // there as well, not only at the moment it completes.
  restartGameData();
  EXPECT_TRUE(ach(13).mIsEnd);
  EXPECT_EQ(ach(13).mCurNum, 200);
  const std::vector<int32_t> after = shown(-1);
  EXPECT_EQ(std::count(after.begin(), after.end(), 13), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), 14), 1) << "after a restart too";
  EXPECT_EQ(shown(1000), (std::vector<int32_t>{10, 11, 12}));
}

TEST_F(AchievementTest, RewardsAddUpByParameter) {
  struct Case {
    int32_t achID;
    std::map<int32_t, int32_t> reward;
  };
  for (const Case& c : std::vector<Case>{{5, {{kGold, 50}, {kPoints, 10}}},
                                         {4, {{kPoints, 0}}},
                                         {1, {{kGem1, 5}, {kGem2, -4}}}}) {
    // Amounts are summed per parameter and may be negative, as the -4 shows. A Set reward keeps
    // its parameter in the map with the amount 0.
    EXPECT_EQ(ach(c.achID).GetRewData(), c.reward) << c.achID;
  }
  ach(4).GetAchRew();
  EXPECT_EQ(global().GetExParamI(kPoints), 0) << "a Set reward adds nothing";
}

TEST_F(AchievementTest, EachCounterKindFollowsItsBroadcast) {
  // One counter kind: prepare fills in the state the counter reads, then the broadcast goes out
  // once per entry of sent. An empty entry is a broadcast without arguments, so {{}} sends one and
  // {{}, {}} sends two.
  struct Case {
    const char* name;
    int32_t achID;
    std::function<void(GlobalData&)> prepare;
    BroadcastEnum broadcast;
    std::vector<BoxList> sent;
    int32_t progress;
  };
  const std::vector<Case> cases = {
      {"heroes unlocked",
       1,
       [](GlobalData& g) { g.mNpcUnLockNum = 1; },
       BroadcastEnum::NpcUnLockEvent,
       {{}},
       1},
      {"genes unlocked",
       2,
       [](GlobalData& g) { g.mNpcUPNum = 1; },
       BroadcastEnum::NpcDNAUpEvent,
       {{}},
       1},
      {"goods used",
       3,
       [](GlobalData& g) { g.mNpcUesGoods = 2; },
       BroadcastEnum::NpcUseGoodsEvent,
       {{}},
       2},
      {"highest value",
       4,
       [](GlobalData&) {},
       BroadcastEnum::NpcPropertyNumEvent,
       {{BoxValue(5)}, {BoxValue(3)}, {BoxValue(8)}},
       8},
      {"gold spent",
       6,
       [](GlobalData& g) { g.mUseCoinCount = 40; },
       BroadcastEnum::UseCoinCountEvent,
       {{}},
       40},
      {"gems composed",
       8,
       [](GlobalData& g) { g.mGemLevel = 1; },
       BroadcastEnum::GemLevelEvent,
       {{}},
       1},
      {"world 0 achievements",
       9,
       [](GlobalData& g) { g.GetGoodsSys().GetSaveGoods(10051)->setNum(1); },
       BroadcastEnum::GameEndEvent,
       {{}},
       1},
      {"runs of its world",
       10,
       [](GlobalData&) {},
       BroadcastEnum::PartGameEndEvent,
       {{BoxValue(1000)}, {BoxValue(1001)}, {BoxValue(1000)}},
       2},
      {"achievements of its world",
       11,
       [](GlobalData& g) {
         // 10000 belongs to world 1000 and 10002 to world 1001, so achievement 11 of world 1000
         // counts only one of them.
         g.GetGoodsSys().GetSaveGoods(10000)->setNum(1);
         g.GetGoodsSys().GetSaveGoods(10002)->setNum(1);
       },
       BroadcastEnum::PartGameStartEvent,
       {{BoxValue(1001)}, {BoxValue(1000)}},
       1},
      {"assigned goods held",
       12,
       [](GlobalData& g) { g.GetGoodsSys().GetSaveGoods(10001)->setNum(1); },
       BroadcastEnum::GameEndAssignEvent,
       {{}, {}},
       2},
      {"assigned goods missing",
       12,
       [](GlobalData&) {},
       BroadcastEnum::GameEndAssignEvent,
       {{}},
       0},
  };
  for (const Case& c : cases) {
    // Fresh game data per case, so progress, finished flags and the queue of one case cannot reach
    // the next. prepare has to run before the broadcasts, since counters read the state when one
    // arrives.
    GlobalData::Release();
    c.prepare(global());
    for (const BoxList& args : c.sent) bus().doBroadcast(c.broadcast, args);
    EXPECT_EQ(ach(c.achID).mCurNum, c.progress) << c.name;
    EXPECT_EQ(ach(c.achID).mIsEnd, c.progress >= ach(c.achID).endCount()) << c.name;
  }
}

TEST_F(AchievementTest, AHighestValueCounterKeepsTheGreatestValueSent) {
  // Achievement 4 counts the highest value reached (target 10): a lower value after a higher one
  // keeps the higher, and the values are not added up.
  struct Step {
    int32_t sent, progress;
    bool ended;
  };
  // If the values were added up, the second step would already give 5 + 8 = 13 and end the
  // achievement too early.
  const Step steps[] = {{5, 5, false}, {8, 8, false}, {3, 8, false}, {12, 12, true}};
  for (const Step& step : steps) {
    bus().doBroadcast(BroadcastEnum::NpcPropertyNumEvent, {BoxValue(step.sent)});
    EXPECT_EQ(ach(4).mCurNum, step.progress) << "after " << step.sent;
    EXPECT_EQ(ach(4).mIsEnd, step.ended) << "after " << step.sent;
  }
}

TEST_F(AchievementTest, ASavedAchievementWithoutARowIsKeptButNotShown) {
  // Plays a manager just read from a save with one record whose id has no row. Init() keeps that
  // record and adds one for each row: 1 + 14 = 15.
  AchievementManager loaded;
  loaded.mAchievementDatas.resize(1);
  loaded.mAchievementDatas[0].mID = 77;
  loaded.mAchievementDatas[0].mIsEnd = true;
  loaded.Init();
  ASSERT_NE(loaded.GetAchievement(77), nullptr);
  EXPECT_EQ(loaded.mAchievementDatas.size(), 15u) << "the 14 rows after it";
  EXPECT_EQ(loaded.achFinishNum(), 1);
  for (auto& [world, list] : loaded.worldAchList()) {
    for (const AchievementData* data : list) EXPECT_NE(data->mID, 77) << world;
  }
}

}  // namespace
}  // namespace tl
