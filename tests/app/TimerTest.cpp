/*
 * Drives the timers and the day logic on a wall clock that moves only when a test moves it.
 * Intervals and late starts advance with the seconds passed to logic0, while the end of a timer is
 * measured on the wall clock, so the tests move the two apart to show which one counts. The
 * callbacks write their names into a list, and its contents and order are what gets checked. Wall
 * clock, preferences and table values are shared by the whole process, so a test that replaces
 * them puts them back or clears them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/BaseTimer.h"
#include "app/DayJudge.h"
#include "app/SystemTimeMgr.h"
#include "app/TimerFactory.h"
#include "app/TimerMgr.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "tables/TxtTools.h"

namespace tl {
namespace {

using engine::ticksFromLocalDate;

// Timers on their own manager, on a clock that stands still until told.
class Timers : public ::testing::Test {
 protected:
  // The members are initialised in the order of their declaration, so mClock exists before its
  // address is handed over and mLog before mLogScope takes it. Moving mClock below mPrevious would
  // break this.
  Timers() : mPrevious(engine::setWallClock(&mClock)), mLogScope(mLog) {}
  // Runs before the members are destroyed, so the global clock pointer never refers to a dead
  // mClock.
  ~Timers() override { engine::setWallClock(mPrevious); }

  // The callback keeps a pointer to the fixture, so a timer holding it must not run after the test
  // has ended.
  CallBackUData note(std::string what) {
    return {[this, what](const BoxList&) { mCalls.push_back(what); }, {}};
  }

  engine::FakeClock mClock{ticksFromLocalDate(2026, 1, 1, 12)};
  engine::Clock* mPrevious;
  engine::MemoryLogSink mLog;
  engine::ScopedLogSink mLogScope;
  TimerMgr mTimers;
  std::vector<std::string> mCalls;
};

TEST_F(Timers, AStartCallbackRunsAsTheTimerIsAddedWhateverItsStartSecond) {
  TimerData data("t", true, 5, -1, -1, TimerData::NoParam, TimerData::NoParam, TimerData::NoParam);
  BaseTimer::create(false, mTimers, data, note("start"), std::nullopt, std::nullopt);
  EXPECT_EQ(mCalls, (std::vector<std::string>{"start"}));
  // 300 steps of 0.02 s make 6 s, past the start second 5: reaching it must not call the start a
  // second time.
  for (int i = 0; i < 300; ++i) mTimers.logic0(0.02f);
  EXPECT_EQ(mCalls.size(), 1u);
}

TEST_F(Timers, ALaterStartSecondRunsOnceWhenCrossedEvenWithoutALatePass) {
  auto timer = BaseTimer::create(false, mTimers, TimerData("t", true, -1), std::nullopt,
                                 std::nullopt, std::nullopt);
  timer->initStartFun(note("start"), 0.05f);
  EXPECT_TRUE(mCalls.empty());
  // The sum passes 0.05 on the third step (0.02, 0.04, 0.06); the two steps after it show that the
  // call is not repeated.
  for (int step = 0; step < 5; ++step) mTimers.logic0(0.02f);  // several steps per frame
  EXPECT_EQ(mCalls, (std::vector<std::string>{"start"}));
}

TEST_F(Timers, TheEndFollowsTheWallClockInWholeSeconds) {
  struct Case {
    float duration;
    int64_t elapsedMs;
    bool ended;
  };
  // Elapsed time is cut to whole seconds before it is compared: with a duration of 0.5, 999 ms
  // count as 0 and the timer goes on, 1000 ms count as 1 and it ends. A duration of -1 has no end,
  // here not even after ten days.
  const std::vector<Case> cases = {
      {0, 0, true},     {0.5f, 999, false}, {0.5f, 1000, true},
      {2, 1999, false}, {2, 2000, true},    {-1, 864'000'000, false},
  };
  for (const Case& c : cases) {
    // The clock is not set back between cases, so the elapsed time of a case counts from the
    // creation of its own timer.
    TimerMgr timers;
    mCalls.clear();
    TimerFactory::createDelayOnSelf(false, timers, "t", true, c.duration, note("end").mFun,
                                    int32_t{1});
    mClock.advanceMs(c.elapsedMs);
    timers.logic0(0.02f);  // game time hardly moves: only the wall clock counts
    EXPECT_EQ(!mCalls.empty(), c.ended) << c.duration << " after " << c.elapsedMs << " ms";
    EXPECT_EQ(timers.getSingleTimer("t") == nullptr, c.ended);
  }
}

TEST_F(Timers, IntervalsFollowGameTimeAndATimerWithoutEndKeepsGoing) {
  TimerData data("t", false, -1, 0.5f, -1, TimerData::NoParam, TimerData::NoParam,
                 TimerData::NoParam);
  BaseTimer::create(false, mTimers, data, std::nullopt, note("tick"), std::nullopt);
  // Ten steps of 0.25 s are 2.5 s of game time, five intervals of 0.5 s. The hour on the wall
  // clock adds no call, and the one step after it fills only half an interval.
  for (int i = 0; i < 10; ++i) mTimers.logic0(0.25f);
  mClock.advanceMs(3'600'000);
  mTimers.logic0(0.25f);
  EXPECT_EQ(mCalls.size(), 5u);
  EXPECT_EQ(mTimers.getMultipleTimerList("t")->size(), 1u);
}

// Steps that do not divide the interval: the part of a step past the interval counts towards the
// next one, so the calls keep pace with game time.
TEST_F(Timers, AnIntervalCarriesTheRestOfAStepOverToTheNext) {
  struct Case {
    float step;
    int steps;
    size_t calls;
  };
  // With steps of 0.4 s the sums run 0.4, 0.8, 0.7, 0.6, 0.5, each call taking 0.5 off: four calls
  // in five steps. Dropping the rest at each call would give only two.
  const std::vector<Case> cases = {{0.4f, 5, 4}, {0.4f, 10, 8}, {0.5f, 4, 4}, {0.25f, 8, 4}};
  for (const Case& c : cases) {
    TimerMgr timers;
    mCalls.clear();
    BaseTimer::create(false, timers,
                      TimerData("t", true, -1, 0.5f, -1, TimerData::NoParam, TimerData::NoParam,
                                TimerData::NoParam),
                      std::nullopt, note("tick"), std::nullopt);
    for (int i = 0; i < c.steps; ++i) timers.logic0(c.step);
    EXPECT_EQ(mCalls.size(), c.calls) << c.steps << " steps of " << c.step << " s";
  }
}

TEST_F(Timers, ASecondSingleNameTimerReplacesTheFirstWithoutItsEnd) {
  // Both durations are 0, so the first timer would also be due in the pass below if it were still
  // there.
  TimerFactory::createDelayOnSelf(false, mTimers, "t", true, 0, note("first").mFun, int32_t{1});
  TimerFactory::createDelayOnSelf(false, mTimers, "t", true, 0, note("second").mFun, int32_t{2});
  mTimers.logic0(0.02f);
  EXPECT_EQ(mCalls, (std::vector<std::string>{"second"}));
}

TEST_F(Timers, AThrowingCallbackIsLoggedAndEndsOnlyItsOwnTimer) {
  TimerFactory::createDelayOnSelf(
      false, mTimers, "a", true, 0, [](const BoxList&) { throw std::runtime_error("end failed"); },
      int32_t{1});
  TimerFactory::createDelayOnSelf(false, mTimers, "b", true, 0, note("b").mFun, int32_t{2});
  mTimers.logic0(0.02f);
  EXPECT_TRUE(mLog.contains("end failed"));
  EXPECT_EQ(mCalls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(mTimers.getSingleTimer("a"), nullptr) << "ended before its callback, not retried";
}

TEST(TimersInTheGame, NothingRunsWhilePausedAndAnEndThatPassedMeanwhileComesAtOnce) {
  testing::AppDriver driver;
  std::vector<std::string> calls;
  TimerFactory::createDelayOnAppMgr(
      false, "end", true, 1, [&](const BoxList&) { calls.push_back("end"); }, int32_t{0});
  TimerFactory::createInterval(
      0, [&](const BoxList&) { calls.push_back("start"); }, int32_t{0}, 0.1f,
      [&](const BoxList&) { calls.push_back("tick"); }, int32_t{0}, -1, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  driver.step();
  driver.app().doPause();
  // Forgets the start, so the checks below see only what is called from the pause on.
  calls.clear();
  driver.advance(3);
  EXPECT_TRUE(calls.empty());
  driver.app().doResume();
  driver.step();
  // The end is due by the wall clock, which ran on during the pause; no tick comes with it, as the
  // paused time does not count towards the interval.
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
}

TEST(TimeScale, ScalesAnObjectsStepsForAWhileAndZeroPausesIt) {
  testing::AppDriver driver;
  BaseObj& obj = driver.appNode().createChild("Obj").addComponent<BaseObj>();
  obj.setTimeScale(0.5f, 2);
  std::vector<float> steps;
  for (int i = 0; i < 5; ++i) steps.push_back(obj.logic0(0.5f));
  // The 2 s are counted in unscaled time: four steps of 0.5 s use them up, each returned as 0.25,
  // and the fifth is whole again.
  EXPECT_EQ(steps, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.5f}));
  EXPECT_FLOAT_EQ(obj.getTimeScaleValue(), 1);

  int ticks = 0;
  BaseTimer::create(
      false, *obj.mTimerMgr,
      TimerData("t", true, -1, 0, -1, TimerData::NoParam, TimerData::NoParam, TimerData::NoParam),
      std::nullopt, CallBackUData{[&](const BoxList&) { ++ticks; }, {}}, std::nullopt);
  obj.setTimeScale(0, -1);
  const float timeBefore = obj.mTime;
  // The -1 marks a paused object; a step merely scaled by zero would be 0, as logic1 returns.
  EXPECT_EQ(obj.logic0(0.5f), -1);
  EXPECT_EQ(obj.logic1(0.5f), 0);
  EXPECT_EQ(obj.mTime, timeBefore);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(obj.isPause());
}

TEST(DayJudge, TheRestockHourCountsOncePerDay) {
  struct Case {
    int64_t last;
    int64_t now;
    bool restock;
  };
  // The cases fit one rule: restock when a 5 o'clock lies after the last reset and not after now.
  // From 23:00 to 4:00 there is none, from 23:00 to 5:00 there is one; a last time of 0 lies so
  // far back that it counts even at 1:00.
  const std::vector<Case> cases = {
      {ticksFromLocalDate(2026, 3, 2, 4), ticksFromLocalDate(2026, 3, 2, 6), true},
      // landing exactly on the reset hour, the same day, counts; a reset made at that hour does
      // not count again later that day
      {ticksFromLocalDate(2026, 3, 2, 4), ticksFromLocalDate(2026, 3, 2, 5), true},
      {ticksFromLocalDate(2026, 3, 2, 4, 59), ticksFromLocalDate(2026, 3, 2, 5, 0), true},
      {ticksFromLocalDate(2026, 3, 2, 4, 30), ticksFromLocalDate(2026, 3, 2, 4, 59), false},
      {ticksFromLocalDate(2026, 3, 2, 5), ticksFromLocalDate(2026, 3, 2, 6), false},
      {ticksFromLocalDate(2026, 3, 2, 6), ticksFromLocalDate(2026, 3, 2, 23), false},
      {ticksFromLocalDate(2026, 3, 1, 23), ticksFromLocalDate(2026, 3, 2, 4), false},
      {ticksFromLocalDate(2026, 3, 1, 23), ticksFromLocalDate(2026, 3, 2, 5), true},
      {ticksFromLocalDate(2026, 3, 1, 6), ticksFromLocalDate(2026, 3, 2, 6), true},
      {0, ticksFromLocalDate(2026, 3, 2, 1), true},
  };
  TxtTools::clear();
  TxtTools::Resolve("UpdateDanTime", "5");
  engine::FakeClock clock;
  engine::Clock* previous = engine::setWallClock(&clock);
  for (const Case& c : cases) {
    DayJudge judge;
    judge.mLastDanTime = c.last;
    clock.setTicks(c.now);
    EXPECT_EQ(judge.CanPrice("UpdateDanTime"), c.restock)
        << engine::localDateFromTicks(c.last).mHour << " → "
        << engine::localDateFromTicks(c.now).mHour;
  }
  engine::setWallClock(previous);
  TxtTools::clear();
}

TEST_F(Timers, TheSavedTimeStampComesBackAndABadOneIsRefused) {
  // A copy of the shared preferences, put back at the end, since doSave and the bad value below
  // write into them.
  engine::PrefStore saved = engine::prefs();
  SystemTimeMgr clock;
  mClock.advanceMs(90'500);
  EXPECT_EQ(clock.GetRenewalTaskTime(), 90);
  clock.doSave();
  SystemTimeMgr later;
  later.doLoad();
  // Equal to the millisecond only because the clock stands still between saving and loading.
  EXPECT_EQ(later.mSaveMS, mClock.localTicks() / engine::kTicksPerMillisecond);
  EXPECT_FALSE(later.judgeNewDay(-1));
  mClock.advanceMs(24 * 3600 * 1000);
  EXPECT_TRUE(later.judgeNewDay(-1));

  // Starts with digits on purpose: the value must be refused as a whole, not read as 12.
  engine::prefs().setString(SystemTimeMgr::SAVE_MS, "12x");
  SystemTimeMgr broken;
  broken.doLoad();
  EXPECT_EQ(broken.mSaveMS, -1);
  EXPECT_TRUE(
      mLog.contains("SystemTimeMgr.doLoad: the preference SystemTimeMgr.SaveWS is not a "
                    "number: \"12x\""));
  engine::prefs() = saved;
}

}  // namespace
}  // namespace tl
