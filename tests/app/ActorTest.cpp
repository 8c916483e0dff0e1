/*
 * Checks how a BaseActor drives its state machine: the first state, switching, timed and animation
 * ends, the two update passes and pausing. Each test has an ActorWorld make an actor with a chosen
 * first state and calls OnUsed(true) to enter it. The tests then call logic0 and logic1 directly
 * instead of stepping the driver, so each call is one pass of a known length. The state callbacks
 * write to the actor's journal, which shows what ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/BaseActor.h"
#include "app/BaseAnimCtrl.h"

namespace tl {
namespace {

using Journal = std::vector<std::string>;

// An actor with the states "Idle" and "Run" that note their callbacks.
class TwoStateActor : public BaseActor {
 public:
  Journal mJournal;
  void createFSM() override {
    // Each callback keeps its own copy of the name, since the loop variable is gone by the time a
    // state runs.
    for (const std::string name : {"Idle", "Run"})
      addState(
          name, [this, name] { mJournal.push_back(name + ".start"); },
          [this, name](float) { mJournal.push_back(name + ".update"); },
          [this, name] { mJournal.push_back(name + ".end"); });
  }
};

struct ActorWorld {
  testing::AppDriver driver;
  TwoStateActor& make(const std::string& firstState) {
    // The component exists before its first state is named; that is early enough because the state
    // is entered at OnUsed. The reference is into the driver's scene, so it must not outlive the
    // ActorWorld.
    TwoStateActor& actor = driver.appNode().createChild("Hero").addComponent<TwoStateActor>();
    actor.mFirstState = firstState;
    return actor;
  }
};

TEST(BaseActor, TheFirstStateIsEnteredOncePerUseAndAgainAfterSleeping) {
  ActorWorld w;
  TwoStateActor& actor = w.make("Idle");
  actor.OnUsed(true);
  actor.OnUsed(true);
  EXPECT_EQ(actor.mJournal, Journal{"Idle.start"});
  actor.changeState("Run");
  // Sleeping ends the current state ("Run.end"), and the next use starts from the first state
  // again, not from the one left.
  actor.doSleep(true);
  actor.OnUsed(true);
  EXPECT_EQ(actor.mJournal,
            (Journal{"Idle.start", "Idle.end", "Run.start", "Run.end", "Idle.start"}));
  EXPECT_TRUE(actor.isState("Idle"));
}

TEST(BaseActor, WithoutAFirstStateThereIsNoCurrentState) {
  ActorWorld w;
  TwoStateActor& actor = w.make("");
  actor.OnUsed(true);
  actor.logic0(0.02f);
  EXPECT_EQ(actor.getCurState(), nullptr);
  EXPECT_TRUE(actor.mJournal.empty());
}

TEST(BaseActor, AnUnknownStateIsLoggedByTheMachineButNotByTheActor) {
  struct Case {
    bool throughActor;
    bool logged;
  };
  // The actor drops an unknown name silently, while the machine logs it. By either way the current
  // state stays, with no end and no second start.
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    ActorWorld w;
    TwoStateActor& actor = w.make("Idle");
    actor.OnUsed(true);
    if (c.throughActor)
      actor.changeState("Fly");
    else
      actor.mFSM->changeState("Fly");
    EXPECT_EQ(w.driver.log().contains("FSM.changeState 没有 Fly 状态! 对象名：Hero"), c.logged);
    EXPECT_TRUE(actor.isState("Idle"));
    EXPECT_EQ(actor.mJournal, Journal{"Idle.start"});
  }
}

TEST(BaseActor, ATimedEndRunsItsCallbackOnEveryStepOnceItsTimeHasCome) {
  ActorWorld w;
  TwoStateActor& actor = w.make("Idle");
  actor.OnUsed(true);
  int ends = 0;
  actor.getCurState()->setDuration(
      2, [&](const BoxList&) { ++ends; }, int32_t{0});
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    actor.logic0(0.5f);
    seen.push_back(ends);
  }
  // With 0.5 a step, the fourth step reaches the duration of 2 and gives the first call; the state
  // stays current, so steps five and six call again. 0.5 is exact in binary, so no rounding shifts
  // the step.
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 2, 3}));
}

TEST(BaseActor, AStateUpdatesInTheFirstPassOrInTheLatePass) {
  for (const bool forward : {true, false}) {
    ActorWorld w;
    TwoStateActor& actor = w.make("Idle");
    actor.OnUsed(true);
    actor.getCurState()->setUpdateType(forward);
    // Drops "Idle.start", so that the journal counts updates only.
    actor.mJournal.clear();
    actor.logic0(0.02f);
    EXPECT_EQ(actor.mJournal.size(), forward ? 1u : 0u);
    actor.logic1(0.02f);
    // Exactly one update after both passes: logic1 must not repeat the one made in logic0.
    EXPECT_EQ(actor.mJournal, Journal{"Idle.update"}) << forward;
  }
}

TEST(BaseActor, APausingTimeScaleStopsTheMachine) {
  ActorWorld w;
  TwoStateActor& actor = w.make("Idle");
  actor.OnUsed(true);
  actor.doPause();
  actor.mJournal.clear();
  // While paused logic0 answers -1 and logic1 answers 0; once resumed, logic0 returns the step it
  // was given.
  EXPECT_EQ(actor.logic0(0.02f), -1);
  EXPECT_EQ(actor.logic1(0.02f), 0);
  EXPECT_TRUE(actor.mJournal.empty());
  actor.doResume();
  EXPECT_FLOAT_EQ(actor.logic0(0.02f), 0.02f);
  EXPECT_EQ(actor.mJournal, Journal{"Idle.update"});
}

// An animation controller whose animations finish when told.
class FakeAnimCtrl : public BaseAnimCtrl {
 public:
  bool mSkeletal = false;
  // Empty until a test names an animation, so "attack" counts as unfinished at first.
  std::string mFinished;
  float mSpeed = 1;
  bool isSkeletal() const override { return mSkeletal; }
  bool isAnimFinished(std::string_view animName) const override { return animName == mFinished; }
  void setSpeed(float speed) override { mSpeed = speed; }
};

TEST(BaseActor, AnAnimationEndFollowsTheControllerOnTheModel) {
  for (const bool skeletal : {false, true}) {
    ActorWorld w;
    TwoStateActor& actor = w.make("Idle");
    FakeAnimCtrl& ctrl = actor.node().createChild("model").addComponent<FakeAnimCtrl>();
    ctrl.mSkeletal = skeletal;
    actor.OnUsed(true);
    int ends = 0;
    actor.getCurState()->setAnimationEnd(
        "attack", [&](const BoxList&) { ++ends; }, int32_t{0});
    BaseEnd* end = actor.getCurState()->mNaturalEnd.get();
    // The kind of end is chosen when setAnimationEnd is called, so mSkeletal has to be set before
    // it.
    EXPECT_EQ(dynamic_cast<EndBySpine*>(end) != nullptr, skeletal);
    actor.logic0(0.02f);
    EXPECT_EQ(ends, 0);
    ctrl.mFinished = "attack";
    actor.logic0(0.02f);
    EXPECT_EQ(ends, 1);
    // Pausing the actor reaches the controller too: its speed goes to 0 and comes back to 1.
    actor.doPause();
    EXPECT_EQ(ctrl.mSpeed, 0);
    actor.doResume();
    EXPECT_EQ(ctrl.mSpeed, 1);
  }
}

}  // namespace
}  // namespace tl
