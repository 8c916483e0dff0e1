/*
 * Checks the game state behind GlobalData: parameter changes with their connections and
 * broadcasts, id lookups, gift codes, the daily rescue count and the save. Tests change the state
 * through global(), record broadcasts with a BroadcastLog and use restartGameData() to send the
 * state through a save and back. After a restart they go on with the instance it returns. Live
 * parameters and the saved dictionaries are separate stores, so several tests check both.
 */
#include "data/GlobalData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/GoodsPrice.h"
#include "data/GoodsSystem.h"
#include "pack/PackFixture.h"
#include "rules/ValueTypes.h"
#include "save/SaveDataType.h"
#include "save/SaveFiles.h"
#include "save/SaveTestSupport.h"
#include "tables/FileContent.h"
#include "util/Errors.h"

namespace tl::testing {
namespace {

using Sent = BroadcastLog::Sent;

// The id broadcast when gold changes; kGold is the id of the parameter itself.
constexpr int32_t kGoldChange = 100000;
// Pack parameters: 3000 is connected to 3001; 3002 broadcasts 93002 and 93003 with delays 0 and
// 500, 3003 the same ids without delays; 3004 is a float, 3006 a float connected to it; 3005 is
// saved.
constexpr int32_t kLinkFrom = 3000, kLinkTo = 3001, kDelayed = 3002, kImmediate = 3003;
constexpr int32_t kRatio = 3004, kKept = 3005, kRatioFrom = 3006;

using GlobalDataTest = PackFixture;

TEST_F(GlobalDataTest, GoldCountsGainsAndSpendingsButNotSets) {
  struct Case {
    const char* name;
    SetValueTypeEnum setType;
    int32_t value;
    int32_t coinCount, useCoinCount;
    std::vector<Sent> sent;
  };
  // A gain is followed by 105 and a spending by 106, both without an argument and after the gold
  // change. A Set sends only the gold change, and a call that changes nothing sends nothing. Gold
  // starts at 0, so spending 30 broadcasts -30 while the spending count grows by +30.
  const std::vector<Case> cases = {
      {"add 100", SetValueTypeEnum::Add, 100, 100, 0, {{kGoldChange, 100.f}, {105, std::nullopt}}},
      {"spend 30", SetValueTypeEnum::Dec, 30, 0, 30, {{kGoldChange, -30.f}, {106, std::nullopt}}},
      {"set 500", SetValueTypeEnum::Set, 500, 0, 0, {{kGoldChange, 500.f}}},
      {"set to the current value", SetValueTypeEnum::Set, 0, 0, 0, {}},
      {"add 0", SetValueTypeEnum::Add, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalData::Release();
    GlobalData& g = global();
    BroadcastLog log{kGoldChange, 105, 106};
    g.SetExParamI(kGold, c.value, c.setType);
    EXPECT_EQ(g.mCoinCount, c.coinCount);
    EXPECT_EQ(g.mUseCoinCount, c.useCoinCount);
    EXPECT_EQ(log.sent(), c.sent);
    // Gold is saved: the saved store follows the live one.
    EXPECT_EQ(g.GetGold(), g.GetExParamI(kGold));
    // The log's listeners hold its address and are not removed when it is destroyed. Replacing the
    // bus while the log still exists keeps the next case from calling into a dead object.
    bus() = BroadcastMgr();
  }
}

TEST_F(GlobalDataTest, AConnectedParameterTakesTheSameChangeFirst) {
  BroadcastLog log{93000, 93001};
  global().SetExParamI(kLinkFrom, 5, SetValueTypeEnum::Add);
  EXPECT_EQ(global().GetExParamI(kLinkFrom), 5);
  EXPECT_EQ(global().GetExParamI(kLinkTo), 5);
  // The connection is followed before the parameter's own broadcast, so 3001 already holds its 5
  // when 93000 goes out.
  EXPECT_EQ(log.sent(), (std::vector<Sent>{{93001, 5.f}, {93000, 5.f}}));

  // No change: the connected parameter is left alone.
  log.clear();
  global().SetExParamI(kLinkTo, 9, SetValueTypeEnum::Set);
  global().SetExParamI(kLinkFrom, 5, SetValueTypeEnum::Set);
  EXPECT_EQ(global().GetExParamI(kLinkTo), 9);
  // The argument is the new value, not the change: going from 5 to 9 sends 9. 3000 already held 5,
  // so setting it to 5 stops before the connection; otherwise 3001 would have dropped back to 5.
  EXPECT_EQ(log.sent(), (std::vector<Sent>{{93001, 9.f}}));

  // Floats alike; changes below 0.001 count as none.
  global().SetExParamF(kRatioFrom, 0.5f, SetValueTypeEnum::Add);
  EXPECT_FLOAT_EQ(global().GetExParamF(kRatio), 0.5f);
  // The small step is dropped entirely, not stored and left unannounced: both floats stay at 0.5.
  global().SetExParamF(kRatioFrom, 0.0004f, SetValueTypeEnum::Add);
  EXPECT_FLOAT_EQ(global().GetExParamF(kRatioFrom), 0.5f);
  EXPECT_FLOAT_EQ(global().GetExParamF(kRatio), 0.5f);
}

TEST_F(GlobalDataTest, BroadcastsWithDelaysGoThroughTheBusQueue) {
  BroadcastLog log{93002, 93003};
  global().SetExParamI(kImmediate, 7, SetValueTypeEnum::Set);
  EXPECT_EQ(log.sent(), (std::vector<Sent>{{93002, 7.f}, {93003, 7.f}}));
  EXPECT_TRUE(bus().mWillDoCallback.empty());

  log.clear();
  global().SetExParamI(kDelayed, 4, SetValueTypeEnum::Set);
  EXPECT_TRUE(log.sent().empty());
  ASSERT_EQ(bus().mWillDoCallback.size(), 2u);
  // A delay of 0 still goes through the queue, so even the first broadcast waits for the next
  // Logic() call.
  EXPECT_EQ(bus().mWillDoCallback[0].mDelay, 0);
  EXPECT_EQ(bus().mWillDoCallback[1].mDelay, 500);
  bus().Logic(0);
  EXPECT_EQ(log.sent(), (std::vector<Sent>{{93002, 4.f}}));
  // Due times follow the fixture's clock, not the argument of Logic(): the second entry goes out
  // only once 500 ms have passed on that clock.
  mClock.advanceMs(500);
  bus().Logic(0);
  EXPECT_EQ(log.sent(), (std::vector<Sent>{{93002, 4.f}, {93003, 4.f}}));
}

TEST_F(GlobalDataTest, LookupsOfUnknownIds) {
  EXPECT_THROW(global().GetExParamI(4242), MissingKeyError);
  // Gold exists, but as an integer, and the typed getters search only their own kind. GetProperty
  // below searches both kinds and answers -1 with a warning instead of throwing.
  EXPECT_THROW(global().GetExParamF(kGold), MissingKeyError);
  EXPECT_THROW(global().SetExParamI(4242, 1, SetValueTypeEnum::Set), MissingKeyError);
  // 1011 is a hero parameter: GetCustomParam finds it, but it is no global one and so cannot be
  // broadcast here.
  EXPECT_THROW(global().BroadcastWhenGlobalCustomParamChange(1011, 1), MissingKeyError);

  global().SetExParamF(kRatio, 1.25f, SetValueTypeEnum::Set);
  EXPECT_EQ(global().GetProperty(kGold), 0.f);
  EXPECT_EQ(global().GetProperty(kRatio), 1.25f);
  EXPECT_EQ(global().GetProperty(4242), -1.f);
  EXPECT_TRUE(logged("GlobalData.GetProperty 无对应id属性！4242", engine::LogLevel::Warning));

  // Id -1 asks for the current hero, which is null until SetCurHero() has chosen one. An unknown
  // id is also null but is logged as an error.
  EXPECT_EQ(global().GetHero(-1), nullptr);
  EXPECT_EQ(global().GetHero(42), nullptr);
  EXPECT_TRUE(logged("GlobalData.GetHero 无对应英雄! id:42"));
  global().SetCurHero(2);
  EXPECT_EQ(global().GetHero(-1), global().GetHero(2));
  EXPECT_EQ(global().GetCustomParam(1011)->mName, "HP");
  EXPECT_EQ(global().GetCustomParam(kGold)->mName, "gold");
  EXPECT_EQ(global().GetCustomParam(4242), nullptr);
}

// Two rules for repeated rows meet here. A second row with the same id is dropped, so "GIFT-DUP"
// is unknown; when two ids share one text the later id wins, so "GIFT-A" gives 5 and not 1.
TEST_F(GlobalDataTest, GiftCodes) {
  // exch: 1 "GIFT-A", 2 "GIFT-B", 1 again ("GIFT-DUP", ignored), 5 "GIFT-A".
  EXPECT_EQ(global().CheackPackgeStr("GIFT-A"), 5);
  EXPECT_EQ(global().CheackPackgeStr("GIFT-B"), 2);
  EXPECT_EQ(global().CheackPackgeStr("GIFT-DUP"), -1);
  EXPECT_EQ(global().GetPacgeStrPric(1), 20000);
  EXPECT_EQ(global().GetPacgeStrPric(3), -1);
  EXPECT_FALSE(global().CheeckHaveStr(2));
  // Adding the same code twice must store it once, and the record must survive the restart.
  global().AddPackgeStr(2);
  global().AddPackgeStr(2);
  EXPECT_EQ(restartGameData().GettingPackStr, std::vector<int32_t>{2});
  EXPECT_TRUE(global().CheeckHaveStr(2));
}

TEST_F(GlobalDataTest, AGiftCodeIsRecordedBeforeItsRewardSoAFailingRewardCannotBeTakenTwice) {
  using Result = GlobalData::PackgeStrRedeem::Result;
  EXPECT_EQ(global().RedeemPackgeStr("GIFT-X").mResult, Result::Unknown);
  const GlobalData::PackgeStrRedeem b = global().RedeemPackgeStr("GIFT-B");  // 10 + 5 gold
  EXPECT_EQ(b.mResult, Result::Done);
  ASSERT_NE(b.mPrice, nullptr);
  EXPECT_EQ(b.mPrice->getID(), 20001);
  EXPECT_EQ(global().GetExParamI(kGold), 15);
  EXPECT_EQ(global().RedeemPackgeStr("GIFT-B").mResult, Result::Used);
  EXPECT_EQ(global().GetExParamI(kGold), 15) << "granted once";

  // GIFT-A (code 5: gems) fails half way: a listener of the first gem's change fails.
  bus().add(static_cast<BroadcastEnum>(100001),
            [](const BoxList&) { throw MissingKeyError("a listener fails"); });
  // The exception leaves RedeemPackgeStr, but code 5 was recorded before the gems were granted, so
  // the second attempt answers Used.
  EXPECT_THROW(global().RedeemPackgeStr("GIFT-A"), MissingKeyError);
  EXPECT_TRUE(global().CheeckHaveStr(5));
  EXPECT_EQ(global().RedeemPackgeStr("GIFT-A").mResult, Result::Used);
}

// ---- the daily rescue count ------------------------------------------------------------------

TEST_F(GlobalDataTest, TheRescueCountResetsOnALaterCalendarDate) {
  // Both times are local-date ticks. Each case starts from a count of 2, so 0 means it was reset
  // and 2 that it was kept.
  struct Case {
    const char* name;
    int64_t recorded, now;
    int32_t count;  // from 2
  };
  using engine::ticksFromLocalDate;
  // Whole dates must be compared. The 30th to the 1st lowers the day number, and the 5th to the
  // 5th leaves it equal, yet both are later dates. Two minutes across midnight reset the count, 23
  // hours within one day do not, and neither does a clock set back.
  const std::vector<Case> cases = {
      {"the 30th, then the 1st of the next month", ticksFromLocalDate(2024, 1, 30, 20),
       ticksFromLocalDate(2024, 2, 1, 8), 0},
      {"the 5th, then the 5th of the next month", ticksFromLocalDate(2024, 2, 5, 9),
       ticksFromLocalDate(2024, 3, 5, 9), 0},
      {"the same day of the next year", ticksFromLocalDate(2023, 3, 5, 9),
       ticksFromLocalDate(2024, 3, 5, 9), 0},
      {"New Year's Eve, then New Year's Day", ticksFromLocalDate(2023, 12, 31, 23, 59),
       ticksFromLocalDate(2024, 1, 1, 0, 1), 0},
      {"earlier the same day", ticksFromLocalDate(2024, 3, 5, 0),
       ticksFromLocalDate(2024, 3, 5, 23), 2},
      {"clock set back a day", ticksFromLocalDate(2024, 3, 6, 8), ticksFromLocalDate(2024, 3, 5, 9),
       2},
      {"clock set back to the previous month", ticksFromLocalDate(2024, 3, 1, 8),
       ticksFromLocalDate(2024, 2, 20, 9), 2},
  };
  for (const Case& c : cases) {
    global().mTimeRecallNum = 2;
    global().mTimeRecall = c.recorded;
    global().JudgeTimeRecall(c.now);
    EXPECT_EQ(global().mTimeRecallNum, c.count) << c.name;
    // Judging resets the count but leaves the recorded time as it was.
    EXPECT_EQ(global().mTimeRecall, c.recorded) << c.name;
  }
}

TEST_F(GlobalDataTest, TheRescueCountIsJudgedAtStartUp) {
  global().mTimeRecallNum = 2;
  // The restart judges against the fixture's clock, with no call from the test.
  global().mTimeRecall = engine::ticksFromLocalDate(2024, 2, 5, 9);  // a month before the clock
  EXPECT_EQ(restartGameData().mTimeRecallNum, 0);
}

// ---- the save --------------------------------------------------------------------------------

TEST_F(GlobalDataTest, ASaveLoadsBack) {
  GlobalData& g = global();
  g.SetExParamI(kGold, 250, SetValueTypeEnum::Add);
  g.SetExParamI(kKept, 9, SetValueTypeEnum::Set);
  g.SetExParamI(kLinkTo, 3, SetValueTypeEnum::Set);  // not saved
  g.GetTotalWorlds().at(1001).mWorldState = 1;
  g.GetTotalWorlds().at(1000).mLoopCount = 4;
  // The parameter starts at 10 for hero 1, so 12 is expected after loading.
  g.GetHero(1)->SetExParamI(1000, 2, SetValueTypeEnum::Add);
  g.GetHero(1)->mDNAGoodsList.at(901) = true;
  g.GetHero(2)->mUnLock = true;
  g.mDanPrice = 3;
  g.mShake = false;
  g.Agreet = true;
  g.mNpcUnLockNum = 2;
  g.FITSA = true;
  g.mDayJudge->mLastDanTime = 77;
  g.mName = "北岭守夜人";

  GlobalData& back = restartGameData();
  EXPECT_EQ(back.GetExParamI(kGold), 250);
  EXPECT_EQ(back.GetGold(), 250);
  EXPECT_EQ(back.mCoinCount, 250);
  EXPECT_EQ(back.GetExParamI(kKept), 9);
  // Back to its starting value, since 3001 is not among the saved parameters.
  EXPECT_EQ(back.GetExParamI(kLinkTo), 0);
  EXPECT_EQ(back.GetTotalWorlds().at(1001).mWorldState, 1);
  EXPECT_EQ(back.GetTotalWorlds().at(1000).mLoopCount, 4);
  EXPECT_EQ(back.GetHero(1)->GetExParamI(1000), 12);
  EXPECT_TRUE(back.GetHero(1)->mDNAGoodsList.at(901));
  EXPECT_TRUE(back.GetHero(2)->mUnLock);
  EXPECT_EQ(back.mDanPrice, 3);
  EXPECT_FALSE(back.mShake);
  EXPECT_TRUE(back.Agreet);
  EXPECT_EQ(back.mNpcUnLockNum, 2);
  EXPECT_TRUE(back.FITSA);
  EXPECT_EQ(back.mDayJudge->mLastDanTime, 77);
  EXPECT_EQ(back.mName, "北岭守夜人");
  EXPECT_FALSE(logged(""));  // no error on the way
}

TEST_F(GlobalDataTest, ASaveIsReconciledWithTheTables) {
  GlobalData& g = global();
  // As if written when the tables had world 1099, hero 7 and parameter 3999, and before they had
  // world 1001, hero 2 and parameter 3005.
  g.mWorldDic.emplace(1099, WorldData());
  // The record carries its id as well as being stored under it, so both are set alike.
  g.mWorldDic.at(1099).mID = 1099;
  g.mWorldDic.erase(1001);
  g.mSaveHeroDic.emplace(7, HeroData());
  g.mSaveHeroDic.at(7).mID = 7;
  g.mSaveHeroDic.erase(2);
  g.mSaveExParamIntDic.emplace(3999, 5);
  g.mSaveExParamIntDic.erase(kKept);
  g.GetTotalWorlds().at(1000).mLoopCount = 3;

  // Loading drops the entries whose row is gone and creates the missing ones from their rows.
  // Entries present on both sides keep their progress, such as the loop count of 3, but take table
  // values anew.
  GlobalData& back = restartGameData();
  EXPECT_FALSE(back.mWorldDic.contains(1099));
  ASSERT_TRUE(back.mWorldDic.contains(1001));
  EXPECT_EQ(back.mWorldDic.at(1001).mWorldState, 0);
  EXPECT_EQ(back.mWorldDic.at(1001).mRoundSec, 1800);
  EXPECT_EQ(back.mWorldDic.at(1000).mLoopCount, 3);
  EXPECT_EQ(back.mWorldDic.at(1000).mRoundSec, 86400);  // a kept world re-reads its row
  EXPECT_FALSE(back.mSaveHeroDic.contains(7));
  ASSERT_TRUE(back.mSaveHeroDic.contains(2));
  EXPECT_EQ(back.GetHero(2)->GetExParamI(1000), 12);
  EXPECT_FALSE(back.mSaveExParamIntDic.contains(3999));
  EXPECT_EQ(back.mSaveExParamIntDic.at(kKept), 0);
  EXPECT_EQ(back.GetExParamI(kKept), 0);
}

TEST_F(GlobalDataTest, ABrokenSaveStartsFromTheBackup) {
  global().SetExParamI(kGold, 40, SetValueTypeEnum::Set);
  ASSERT_TRUE(SaveDataMgr::Ins().DoSave());
  global().SetExParamI(kGold, 90, SetValueTypeEnum::Set);
  ASSERT_TRUE(SaveDataMgr::Ins().DoSave());  // the save of 40 becomes the backup
  const std::filesystem::path save = SaveDataMgr::savePath(SaveDataMgr::PLAYER_DATA);
  // Two bytes are fewer than the four that hold the class count at the start of a save, so reading
  // fails at once.
  savetest::writeBytes(save, {'\x08', '\0'});
  GlobalData::Release();
  // 90 was the latest value, so 40 can only come from the backup.
  EXPECT_EQ(global().GetGold(), 40);
  EXPECT_TRUE(logged("SaveDataMgr.doLoad 存档已损坏"));
}

// The first bytes of a save, up to its root's body: the class entries.
std::vector<char> classEntries(const std::vector<char>& file) {
  // The reader serves only to find where the entries end; the bytes up to there are returned as
  // they stand. Each entry is a name, a field count and its fields, and they must be read in that
  // order because each read moves the position.
  BinaryReader in(file.data(), file.size());
  const int32_t classCount = in.readCount(5);
  for (int32_t c = 0; c < classCount; ++c) {
    in.readString();
    const int32_t fieldCount = in.readCount(2);
    for (int32_t i = 0; i < fieldCount; ++i) {
      // A field that cannot be read gives an empty result, which the test below rejects.
      if (!BaseSaveDataType::LoadClassParam(in)) return {};
    }
  }
  return {file.begin(), file.begin() + std::ptrdiff_t(in.position())};
}

TEST_F(GlobalDataTest, AFreshSaveHasTheLayoutOfTheCheckedInSave) {
  ASSERT_TRUE(SaveDataMgr::Ins().DoSave());
  const std::vector<char> fresh =
      savetest::readBytes(SaveDataMgr::savePath(SaveDataMgr::PLAYER_DATA));
  const std::vector<char> checkedIn = savetest::readBytes(std::filesystem::path(TL_TEST_DIR) /
                                                          "../save/fixtures/PlayerData-name.bytes");
  ASSERT_GE(fresh.size(), 4u);
  // The class count 8 as a little-endian 32-bit number.
  EXPECT_EQ(std::vector<char>(fresh.begin(), fresh.begin() + 4),
            (std::vector<char>{'\x08', '\0', '\0', '\0'}));
  const std::vector<char> entries = classEntries(checkedIn);
  // Checked before the comparison, because two failed reads would both be empty and compare equal.
  // Only the class entries are compared, since the values after them may differ between the two
  // saves.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(classEntries(fresh), entries);
}

}  // namespace
}  // namespace tl::testing
