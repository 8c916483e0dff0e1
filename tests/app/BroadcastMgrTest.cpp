/*
 * Checks how BroadcastMgr delivers calls when the listener list changes, a delay is pending or a
 * listener throws. The Bus tests drive a bare bus by hand: doBroadcast walks the list at once,
 * while DoBroadcastLater fills a queue that Logic empties by the wall clock. Listeners append
 * names to mCalls, so one comparison covers both who was called and in what order. The last two
 * tests use the singleton bus inside a running application, where a frame step sends the queued
 * calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/BaseObj.h"
#include "app/BroadcastMgr.h"
#include "engine/Clock.h"

namespace tl {
namespace {

constexpr BroadcastEnum kType = BroadcastEnum::NextEvt;

// The bus on its own, on a clock that stands still until told.
class Bus : public ::testing::Test {
 protected:
  // Members are built in declaration order, so mClock exists before it is installed here, and the
  // bus is built with the fake clock in place. The destructor's body puts the old clock back
  // before mClock goes away.
  Bus() : mPrevious(engine::setWallClock(&mClock)) {}
  ~Bus() override { engine::setWallClock(mPrevious); }

  // A listener that notes its name.
  CallBackU listener(std::string name) {
    return [this, name](const BoxList&) { mCalls.push_back(name); };
  }

  engine::FakeClock mClock{engine::ticksFromLocalDate(2026, 1, 1)};
  engine::Clock* mPrevious;
  BroadcastMgr mBus;
  std::vector<std::string> mCalls;
};

// The expected lists pin a walk by index that reads the size anew at each step. Removing A at
// index 0 moves B into its place, so index 1 finds C and B is skipped; a D appended during the
// walk is still reached.
TEST_F(Bus, AWalkSeesTheListChangeUnderIt) {
  struct Case {
    const char* what;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{"A removes itself", {"A", "C"}}, Case{"A removes C", {"A", "B"}},
                        Case{"A adds D", {"A", "B", "C", "D"}}}) {
    // The previous case's A refers to locals of its own loop pass, so a new bus drops it before
    // anything is sent.
    mBus = BroadcastMgr();
    mCalls.clear();
    const CallBackU b = listener("B"), cc = listener("C"), d = listener("D");
    CallBackU a;
    a = [&](const BoxList&) {
      mCalls.push_back("A");
      const std::string what = c.what;
      if (what == "A removes itself") mBus.remove(kType, a);
      if (what == "A removes C") mBus.remove(kType, cc);
      if (what == "A adds D") mBus.add(kType, d);
    };
    for (const CallBackU& fun : {a, b, cc}) mBus.add(kType, fun);
    mBus.doBroadcast(kType);
    EXPECT_EQ(mCalls, c.expected) << c.what;
  }
}

// A listener whose capture is too large for std::function's small buffer keeps it on the heap,
// beside the list's entry. A walk that called the entry itself, not a copy, would have that
// capture freed under the running listener when it removes itself (and drops the last other
// copy), and a walk over iterators would step into the old storage once an add moves the list.
TEST_F(Bus, AListenerStillReadsItsCaptureAfterChangingTheListItIsCalledFrom) {
  struct Case {
    const char* what;
    bool removeSelf;
    int adds;  // listeners added by the first one during the walk
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"removes itself", true, 0, {"A", "C"}},
      {"adds until the list moves",
       false,
       9,
       {"A", "B", "C", "D", "D", "D", "D", "D", "D", "D", "D", "D"}},
      {"removes itself, then adds until the list moves",
       true,
       9,
       {"A", "C", "D", "D", "D", "D", "D", "D", "D", "D", "D"}},
  };
  // 32 values of 8 bytes make a 256-byte capture; the numbers 1 to 32 add up to 528.
  std::array<int64_t, 32> payload{};
  std::iota(payload.begin(), payload.end(), int64_t{1});
  const int64_t payloadSum = std::accumulate(payload.begin(), payload.end(), int64_t{0});
  for (const Case& c : cases) {
    mBus = BroadcastMgr();
    mCalls.clear();
    const CallBackU d = listener("D");
    CallBackU self;
    int64_t readBack = 0;
    // payload is captured by value so that it lives in the callback's own storage, self by
    // reference so that clearing it below releases the outer copy.
    self = [this, &c, &self, &readBack, &d, payload](const BoxList&) {
      mCalls.push_back("A");
      if (c.removeSelf) {
        mBus.remove(kType, self);
        self = CallBackU();  // only the walk may hold the listener now
      }
      // Once A has removed itself, B, C and nine D make eleven entries; the walk goes on at index
      // 1 and calls C and the nine D, but not B.
      for (int i = 0; i < c.adds; ++i) mBus.add(kType, d);
      readBack = std::accumulate(payload.begin(), payload.end(), int64_t{0});
    };
    mBus.add(kType, self);
    mBus.add(kType, listener("B"));
    mBus.add(kType, listener("C"));
    const size_t capacityBefore = mBus.mBroadcastDic[kType].capacity();
    mBus.doBroadcast(kType);
    EXPECT_EQ(readBack, payloadSum) << c.what;
    EXPECT_EQ(mCalls, c.expected) << c.what;
    if (c.adds > 0) {
      EXPECT_GT(mBus.mBroadcastDic[kType].capacity(), capacityBefore)
          << c.what << ": the adds must make the list move for this case to mean anything";
    }
  }
}

// Delays run on the wall clock, not on the time given to Logic: after 99 ms a 100 ms call stays
// queued although the pass is given 0.02 s, and at exactly 100 ms it is due.
TEST_F(Bus, DelayZeroWaitsForTheNextPassAndANegativeDelaySendsAtOnce) {
  struct Case {
    int64_t delayMs;
    int64_t waitMs;  // wall-clock time before the pass
    std::vector<std::string> atOnce;
    std::vector<std::string> afterPass;
  };
  const std::vector<Case> cases = {
      {0, 0, {}, {"A", "B"}},
      {-1, 0, {"A", "B"}, {}},
      {100, 99, {}, {}},
      {100, 100, {}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    mBus = BroadcastMgr();
    mBus.add(kType, listener("A"));
    mBus.add(kType, listener("B"));
    mCalls.clear();
    mBus.DoBroadcastLater(kType, c.delayMs, {int32_t{7}});
    EXPECT_EQ(mCalls, c.atOnce) << c.delayMs;
    // Cleared so that afterPass holds only what the pass sends; for the delay of -1 it stays
    // empty, so the call was not queued as well.
    mCalls.clear();
    mClock.advanceMs(c.waitMs);
    mBus.Logic(0.02f);
    EXPECT_EQ(mCalls, c.afterPass) << c.delayMs << " after " << c.waitMs;
  }
}

// The listeners are taken when the call is queued, so "Late" is not reached although it is on the
// list by the time of the pass.
TEST_F(Bus, AQueuedBroadcastGoesToTheListenersOfTheMomentItWasQueued) {
  mBus.add(kType, listener("A"));
  mBus.DoBroadcastLater(kType, 0);
  mBus.add(kType, listener("Late"));
  mBus.DoBroadcastLater(BroadcastEnum::NpcDNAUpEvent, 0);  // no listeners: nothing queued
  EXPECT_EQ(mBus.mWillDoCallback.size(), 1u);
  mBus.Logic(0);
  EXPECT_EQ(mCalls, (std::vector<std::string>{"A"}));
}

// Equal entries are not merged: two calls from the first broadcast and one from the second make
// three.
TEST_F(Bus, TheSameCallbackTwiceRunsTwiceAndOneRemoveLeavesOne) {
  const CallBackU a = listener("A");
  mBus.add(kType, a);
  mBus.add(kType, a);
  mBus.doBroadcast(kType);
  mBus.remove(kType, a);
  mBus.doBroadcast(kType);
  EXPECT_EQ(mCalls, (std::vector<std::string>{"A", "A", "A"}));
  mBus.remove(a);  // from every identifier, and from the queue
  mBus.DoBroadcastLater(kType, 0);
  EXPECT_TRUE(mBus.mWillDoCallback.empty());
}

TEST_F(Bus, AThrowingListenerEndsTheBroadcastAndADueCallLeavesTheQueueFirst) {
  mBus.add(kType, [this](const BoxList&) {
    mCalls.push_back("thrower");
    throw std::runtime_error("listener failed");
  });
  mBus.add(kType, listener("B"));
  EXPECT_THROW(mBus.doBroadcast(kType), std::runtime_error);
  EXPECT_EQ(mCalls, (std::vector<std::string>{"thrower"}));

  mCalls.clear();
  mBus.DoBroadcastLater(kType, 0);
  // Each listener has its own queue entry. The thrower's is taken out before it is called, so the
  // exception ends this pass with B still waiting.
  EXPECT_THROW(mBus.Logic(0), std::runtime_error);
  EXPECT_EQ(mCalls, (std::vector<std::string>{"thrower"}));
  mBus.Logic(0);
  EXPECT_EQ(mCalls, (std::vector<std::string>{"thrower", "B"})) << "not sent again, the rest next";
  EXPECT_TRUE(mBus.mWillDoCallback.empty());
}

// Listens while enabled, as screens do.
class Listener : public BaseObj {
 public:
  int mHeard = 0;
  void RegistListen() override {
    addListen(kType, [this](const BoxList&) { ++mHeard; });
  }
};

TEST(BroadcastMgrInTheGame, ADisabledObjectNeverReceivesAQueuedCall) {
  testing::AppDriver driver;
  Listener& listener = driver.appNode().createChild("Listener").addComponent<Listener>();
  // Fetched after the driver is built, because building it resets the process-wide state.
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  bus.DoBroadcastLater(kType, 0);
  listener.node().setActive(false);
  driver.step(2);
  EXPECT_EQ(listener.mHeard, 0);
  listener.node().setActive(true);  // listening again, but that call is gone
  driver.step(2);
  EXPECT_EQ(listener.mHeard, 0);
  bus.DoBroadcastLater(kType, 0);
  driver.step();
  // One and not two: switching the node off and on leaves a single registration.
  EXPECT_EQ(listener.mHeard, 1);
}

TEST(BroadcastMgrInTheGame, AThrowingDelayedListenerIsLoggedAndTheGameGoesOn) {
  testing::AppDriver driver;
  std::vector<std::string> calls;
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  bus.add(kType, [&](const BoxList&) {
    calls.push_back("thrower");
    throw std::runtime_error("listener failed");
  });
  bus.add(kType, [&](const BoxList&) { calls.push_back("B"); });
  bus.DoBroadcastLater(kType, 0);
  std::vector<std::string> journal;
  testing::usedProbe(driver.appNode(), "Actor", journal);

  driver.step();
  EXPECT_TRUE(driver.log().contains("listener failed"));
  EXPECT_EQ(calls, (std::vector<std::string>{"thrower"}));
  driver.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "B"}));
  // Two frames of two passes each: the actor got both passes even in the frame with the throw.
  EXPECT_EQ(journal, (std::vector<std::string>{"Actor.logic0", "Actor.logic1", "Actor.logic0",
                                               "Actor.logic1"}));
}

}  // namespace
}  // namespace tl
