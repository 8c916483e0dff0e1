/*
 * Checks AppMgr through whole frames of a headless engine: the order of work in a fixed step, the
 * first frame, pausing, keys and saves, full screen, game roots, restarting and global objects. A
 * test builds a driver, in some cases with a setup function that fills the scene before the first
 * frame, then steps it and reads a journal, the log or AppMgr's own fields. Where first-frame work
 * would disturb the result, one step is run ahead and the journal or log is cleared afterwards.
 * Broadcast listeners go to the BroadcastMgr singleton, not to the driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppMgr.h"
#include "app/AppTestSupport.h"
#include "app/BaseLogic.h"
#include "app/BaseTimer.h"
#include "app/Game3DRoot.h"
#include "app/TimerMgr.h"
#include "engine/HeadlessBackends.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TestDriver.h"

namespace tl {
namespace {

using engine::Key;
using engine::LogLevel;
using testing::AppDriver;

// A scene object that reports its teardown.
class DestroyNote : public BaseObj {
 public:
  // Has to be set right after the component is added, because the teardown writes through it
  // without a check.
  std::vector<std::string>* mJournal = nullptr;
  void OnMyDestory() override { mJournal->push_back("root"); }
};

// An actor with one state "Idle", counting its entries.
class IdleActor : public BaseActor {
 public:
  int mEntered = 0;
  void createFSM() override {
    // Only the start callback is given; the update and end callbacks are left empty.
    addState("Idle", [this] { ++mEntered; }, {}, {});
  }
};

// A repeating timer and a per-frame logic object, each writing its name into the journal.
void addTimerAndLogic(AppMgr& app, std::vector<std::string>& journal) {
  // Both callbacks hold the journal by reference, so it has to outlive the app. The tests that
  // call this declare the journal before the driver, which is then destroyed first.
  BaseTimer::create(false, *app.mTimerMgr,
                    TimerData("tick", true, -1, 0, -1, TimerData::NoParam, TimerData::NoParam,
                              TimerData::NoParam),
                    std::nullopt,
                    CallBackUData{[&journal](const BoxList&) { journal.push_back("timer"); }},
                    std::nullopt);
  auto logic = std::make_shared<BaseLogic>(&app.node(), CallBack<>());
  logic->InitFrameFun([&journal](const BoxList&) { journal.push_back("logic"); }, 0);
  app.GetLgMgr().AddLogic(logic);
}

// Matches any part of a message and keeps the log's order, so a caller can compare both the number
// and the sequence of lines.
std::vector<std::string> linesWith(const engine::MemoryLogSink& log, std::string_view text) {
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.message.find(text) != std::string::npos) out.push_back(e.message);
  return out;
}

TEST(AppMgr, AFixedStepRunsTimersLogicsObjectsDelayedBroadcastsThenRootDisposal) {
  std::vector<std::string> journal;
  AppDriver driver([&](engine::Engine& e) {
    AppMgr& app = *AppMgr::Ins();
    addTimerAndLogic(app, journal);
    testing::usedProbe(app.node(), "Actor", journal);
    engine::Node& root = e.scene().createNode("Root", &app.node());
    root.addComponent<Game3DRoot>();
    root.createChild("Obj").addComponent<DestroyNote>().mJournal = &journal;
  });
  driver.step();  // the first frame: the root makes itself current
  ASSERT_EQ(driver.app().get3DRoot(), driver.find("App/Root")->getComponent<Game3DRoot>());
  // The listener is added after the first frame, and the delayed broadcast is queued outside a
  // step, so "bus" can only come from the step under test.
  Singleton<BroadcastMgr>::Ins().add(BroadcastEnum::SaveGoodsNumChange,
                                     [&](const BoxList&) { journal.push_back("bus"); });
  Singleton<BroadcastMgr>::Ins().DoBroadcastLater(BroadcastEnum::SaveGoodsNumChange, 0);
  // This only requests the disposal. The journal is cleared after it, yet "root" still shows up
  // later, behind the delayed broadcast.
  driver.app().get3DRoot()->setDestroy();
  journal.clear();

  driver.step();  // one fixed step, then the late pass

  // The first five entries belong to the fixed step in the order of its passes; "Actor.logic1" is
  // written by the late pass, after the root is disposed of.
  EXPECT_EQ(journal, (std::vector<std::string>{"timer", "logic", "Actor.logic0", "bus", "root",
                                               "Actor.logic1"}));
  EXPECT_EQ(driver.find("App/Root"), nullptr);
}

TEST(AppMgr, TheFirstFixedStepSendsActorsIntoTheirFirstStateExceptTheDirector) {
  struct Case {
    bool withDirector;
    std::vector<int> expectedEntries;  // director, its child, a sibling
  };
  // With a director set, the first step sends its child and the sibling into "Idle" but leaves the
  // director itself out. Without one, no actor is sent, so all three counts stay 0.
  for (const Case& c : {Case{true, {0, 1, 1}}, Case{false, {0, 0, 0}}}) {
    std::vector<IdleActor*> actors;
    AppDriver driver([&](engine::Engine&) {
      engine::Node& app = AppMgr::Ins()->node();
      engine::Node& director = app.createChild("Director");
      for (engine::Node* n :
           {&director, &director.createChild("Child"), &app.createChild("Sibling")}) {
        IdleActor& actor = n->addComponent<IdleActor>();
        actor.mFirstState = "Idle";
        actor.init(false);
        actors.push_back(&actor);
      }
      // The director is chosen during setup because the first step is what acts on it.
      if (c.withDirector) AppMgr::Ins()->setDirector(actors[0]);
    });
    // The two flags swap in the first step: mIsInit is true until then, and mHaveBegin is true
    // from then on.
    EXPECT_TRUE(driver.app().mIsInit);
    EXPECT_FALSE(driver.app().mHaveBegin);
    driver.step();
    EXPECT_FALSE(driver.app().mIsInit) << c.withDirector;
    EXPECT_TRUE(driver.app().mHaveBegin);
    std::vector<int> entries;
    for (IdleActor* a : actors) entries.push_back(a->mEntered);
    EXPECT_EQ(entries, c.expectedEntries) << c.withDirector;
  }
}

TEST(AppMgr, WhilePausedTheGamePassesStopButKeysStillSave) {
  std::vector<std::string> journal;
  AppDriver driver([&](engine::Engine&) {
    AppMgr& app = *AppMgr::Ins();
    BaseTimer::create(false, *app.mTimerMgr,
                      TimerData("tick", true, -1, 0, -1, TimerData::NoParam, TimerData::NoParam,
                                TimerData::NoParam),
                      std::nullopt,
                      CallBackUData{[&](const BoxList&) { journal.push_back("timer"); }},
                      std::nullopt);
    testing::usedProbe(app.node(), "Actor", journal);
  });
  driver.step();
  Singleton<BroadcastMgr>::Ins().add(BroadcastEnum::SaveGoodsNumChange,
                                     [&](const BoxList&) { journal.push_back("bus"); });
  // Queued before the pause, so the test also shows that a delayed broadcast is held back while
  // paused and delivered after resuming.
  Singleton<BroadcastMgr>::Ins().DoBroadcastLater(BroadcastEnum::SaveGoodsNumChange, 0);
  driver.app().doPause();
  journal.clear();
  driver.log().clear();

  driver.step(3);
  driver.pressKey(Key::Escape);
  // front() is evaluated only if the check fails, and then the journal has an entry.
  EXPECT_TRUE(journal.empty()) << journal.front();
  // The two lines are the one before the save and the one after it; a single press gives one pair.
  EXPECT_EQ(linesWith(driver.log(), "ESC存档").size(), 2u);
  // The pause belongs to AppMgr and leaves the engine's time scale above 0.
  EXPECT_TRUE(driver.engine().time().timeScale() > 0);

  driver.app().doResume();
  driver.step();
  // One entry of each kind: the three paused frames are not made up for, and the held broadcast
  // arrives once, in its usual place between the two passes.
  EXPECT_EQ(journal, (std::vector<std::string>{"timer", "Actor.logic0", "bus", "Actor.logic1"}));
}

TEST(AppMgr, FullScreenFollowsThePreferenceAndF11TurnsItOverAndRemembersIt) {
  for (const bool remembered : {false, true}) {
    // Uses the plain engine driver so that the preference can be written before startApp, where
    // the application takes it up.
    engine::TestDriver driver(testing::appResources(), [&](engine::Engine& e) {
      engine::prefs().setInt(AppMgr::FullScreenPref, remembered ? 1 : 0);
      testing::startApp(e);
    });
    auto& screen = dynamic_cast<engine::HeadlessRenderer&>(driver.engine().renderer());
    EXPECT_EQ(screen.fullScreen(), remembered) << "at start";
    driver.pressKey(Key::F11);
    EXPECT_EQ(screen.fullScreen(), !remembered);
    // A second store loaded from the data folder shows that the key press wrote the preference to
    // disk and not just to memory.
    engine::PrefStore saved(driver.dataFolder() / "prefs");
    ASSERT_TRUE(saved.load());
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(saved.getInt(AppMgr::FullScreenPref, -1), remembered ? 0 : 1);
    driver.pressKey(Key::F11);
    EXPECT_EQ(screen.fullScreen(), remembered);
  }
}

TEST(AppMgr, SavesAreThrottledToOnePerFiveSeconds) {
  struct Case {
    int64_t gapMs;
    bool allowed;
  };
  // 4999 and 5000 pin the limit: a save is allowed again once exactly five seconds have passed.
  // Each case has its own driver, so no earlier save time carries over.
  for (const Case& c : {Case{4999, false}, Case{5000, true}, Case{60000, true}}) {
    AppDriver driver;
    EXPECT_TRUE(driver.app().CanSave()) << "the first save after start is always written";
    // Marks the moment of a save, from which the gap is measured; the test clock is then moved by
    // hand instead of waiting.
    driver.app().RefreshSaveMS();
    driver.clock().advanceMs(c.gapMs);
    EXPECT_EQ(driver.app().CanSave(), c.allowed) << c.gapMs;
  }
}

TEST(AppMgr, PauseResumeAndQuitOfTheApplicationLogAroundTheSave) {
  AppDriver driver;
  driver.step();
  driver.log().clear();
  driver.engine().setApplicationPaused(true);
  EXPECT_TRUE(driver.log().contains("程序暂停退出", LogLevel::Warning));
  EXPECT_TRUE(driver.log().contains("程序暂停", LogLevel::Warning));

  driver.log().clear();
  // Resuming writes the general pause line again, but not the one for leaving, which belongs to
  // pausing alone.
  driver.engine().setApplicationPaused(false);
  EXPECT_FALSE(driver.log().contains("程序暂停退出", LogLevel::Warning));
  EXPECT_TRUE(driver.log().contains("程序暂停", LogLevel::Warning));

  driver.log().clear();
  driver.engine().quit();
  // The quit is followed by one more step before the checks that the engine has stopped and that
  // the save was logged exactly once, before and after.
  driver.step();
  EXPECT_FALSE(driver.engine().isRunning());
  EXPECT_EQ(linesWith(driver.log(), "程序强制退出"),
            (std::vector<std::string>{"程序强制退出 存档前", "程序强制退出 存档后"}));
}

TEST(AppMgr, OneKeyBranchPerFixedStepAndEachPressOnce) {
  struct Case {
    std::vector<Key> down;
    double frameSeconds;
    std::vector<std::string> lines;
  };
  // Escape goes before Home, and Home before Menu, whatever the order of the key events. The Menu
  // branch logs one line where the others log two.
  const std::vector<Case> cases = {
      {{Key::Escape}, 0.02, {"ESC存档前", "ESC存档后"}},
      {{Key::Home}, 0.02, {"Home存档前", "Home存档后"}},
      {{Key::Menu}, 0.02, {"Menu存档前"}},
      {{Key::Home, Key::Escape}, 0.02, {"ESC存档前", "ESC存档后"}},
      {{Key::Menu, Key::Home}, 0.02, {"Home存档前", "Home存档后"}},
      // Two fixed steps in the frame: the press still reaches only the first.
      {{Key::Escape}, 0.04, {"ESC存档前", "ESC存档后"}},
  };
  for (const Case& c : cases) {
    AppDriver driver;
    driver.step();
    // All keys go in before the step, so they are down in the same frame and compete for the one
    // branch.
    for (Key k : c.down) driver.inject(engine::InputEvent::keyDown(k));
    driver.step(1, c.frameSeconds);
    driver.step(3);  // held, not pressed again
    // The searched text occurs in the lines of all three branches, so a second branch or a
    // repeated press would lengthen the list and fail the comparison.
    EXPECT_EQ(linesWith(driver.log(), "存档"), c.lines) << c.lines.front();
  }
}

TEST(AppMgr, TheTimeScaleWatchBroadcastsWhileTheScaleDiffersFromTheStart) {
  AppDriver driver;
  std::vector<float> sent;
  Singleton<BroadcastMgr>::Ins().add(BroadcastEnum::SystemTimeScaleChange, [&](const BoxList& p) {
    // The broadcast carries the new scale as its first parameter, a float.
    sent.push_back(std::get<float>(p.at(0)));
  });
  driver.step(2);
  EXPECT_TRUE(sent.empty());
  driver.engine().setTimeScale(0.5f);
  // 0.04 s at half speed is 0.02 s of game time, one fixed step, so two frames give two
  // broadcasts: the watch repeats while the scale differs, not just when it changes.
  driver.step(2, 0.04);  // one fixed step per frame at half speed
  EXPECT_EQ(sent, (std::vector<float>{0.5f, 0.5f}));
  driver.engine().setTimeScale(1);
  driver.step(2);
  // Back at the starting scale of 1 nothing more is sent, not even for the change itself.
  EXPECT_EQ(sent.size(), 2u);
}

TEST(AppMgr, GameRootsAreLoadedHiddenReusedAndDestroyed) {
  AppDriver driver;
  AppMgr& app = driver.app();
  driver.step();

  app.ChangeGameRootByStr("RootA", false);
  Game3DRoot* rootA = app.get3DRoot();
  ASSERT_NE(rootA, nullptr);
  EXPECT_EQ(&rootA->node(), driver.find("App/RootA"));
  // A handle, not a pointer, so that the test can still ask about the object after it has been
  // destroyed.
  const engine::Handle<BaseObj> objA = driver.get("App/RootA/Obj").getComponent<BaseObj>();
  EXPECT_TRUE(objA.get()->isLive());
  EXPECT_EQ(rootA->mIsInit, 3);

  app.ChangeGameRootByStr("RootB", false);
  EXPECT_FALSE(rootA->node().activeSelf()) << "the previous root is hidden";
  // Hiding a root also takes its objects off the static run list; otherwise they would go on
  // running unseen.
  EXPECT_TRUE(std::find(BaseActorMgr::mRunObjList.begin(), BaseActorMgr::mRunObjList.end(), objA) ==
              BaseActorMgr::mRunObjList.end());

  app.ChangeGameRootByStr("RootA", false);
  EXPECT_EQ(app.get3DRoot(), rootA) << "a known root is reused, not loaded again";
  EXPECT_TRUE(rootA->node().activeSelf());
  EXPECT_TRUE(std::find(BaseActorMgr::mRunObjList.begin(), BaseActorMgr::mRunObjList.end(), objA) !=
              BaseActorMgr::mRunObjList.end())
      << "its scene objects run again";

  // Asking for the current root is refused before the second argument takes effect: the root stays
  // active and is not destroyed.
  EXPECT_FALSE(app.ChangeGameRoot(rootA, true)) << "already current";
  EXPECT_TRUE(rootA->node().activeSelf());

  app.setDirector(&driver.appNode().createChild("Director").addComponent<BaseActor>());
  const engine::Handle<Game3DRoot> kept(rootA);
  // With no new root and true as the second argument, the current root is destroyed instead of
  // hidden, and the director is let go as well.
  EXPECT_TRUE(app.ChangeGameRoot(nullptr, true));
  EXPECT_EQ(app.get3DRoot(), nullptr);
  EXPECT_EQ(app.getDirector<BaseActor>(), nullptr);
  // The handles are checked after a step, which gives the engine a frame to carry out the
  // destruction.
  driver.step();
  EXPECT_FALSE(kept) << "destroyed with its subtree";
  EXPECT_FALSE(objA);

  app.ChangeGameRootByStr("RootA", false);
  ASSERT_NE(app.get3DRoot(), nullptr);
  // Compared as handles because a new object may be given the address of the old one, so equal
  // pointers would prove nothing.
  EXPECT_FALSE(engine::Handle<Game3DRoot>(app.get3DRoot()) == kept) << "loaded afresh";
}

// Between two runs on one game: what the run left in the application object goes, and the next
// frame is a first frame again.
TEST(AppMgr, ARestartDropsTheRootsDirectorTimersLogicsAndPauseAndBeginsAgain) {
  std::vector<std::string> journal;
  AppDriver driver;
  AppMgr& app = driver.app();
  driver.step();
  app.ChangeGameRootByStr("RootA", false);
  app.ChangeGameRootByStr("RootB", false);  // RootA hidden, RootB current
  app.setDirector(&driver.appNode().createChild("Director").addComponent<BaseActor>());
  addTimerAndLogic(app, journal);
  // Paused on purpose, so that the restart has a pause to lift.
  app.doPause();

  app.restart();
  // These are the flag values an application has before its first step, so the step below counts
  // as a first frame.
  EXPECT_TRUE(app.mIsInit);
  EXPECT_FALSE(app.mHaveBegin);
  EXPECT_FALSE(app.mIsPause);
  EXPECT_EQ(app.get3DRoot(), nullptr);
  EXPECT_EQ(app.getDirector<BaseActor>(), nullptr);
  driver.step();

  // The pause is already lifted, so an empty journal means that the timer and the logic object are
  // gone and not merely held back.
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_EQ(driver.find("App/RootA"), nullptr) << "a hidden root goes too";
  EXPECT_EQ(driver.find("App/RootB"), nullptr);
  EXPECT_TRUE(app.mHaveBegin);
  EXPECT_FALSE(app.mIsInit);
  app.ChangeGameRootByStr("RootA", false);
  EXPECT_NE(app.get3DRoot(), nullptr) << "loaded afresh";
}

TEST(AppMgr, GlobalObjectsKeepTheFirstOfANameAndReportMissingOnes) {
  AppDriver driver;
  AppMgr& app = driver.app();
  BaseObj& first = driver.appNode().createChild("Shared").addComponent<BaseObj>();
  BaseObj& second = driver.appNode().createChild("Shared").addComponent<BaseObj>();
  app.addToGlobalList(first);
  // The name is taken, so this leaves the first object in place.
  app.addToGlobalList(second);
  EXPECT_EQ(app.getGlobalObj("Shared"), &first);
  // Removal goes by name: passing the second object clears the entry that held the first, and the
  // lookup then gives null and logs the missing name.
  app.removeFromGlobal(second);
  EXPECT_EQ(app.getGlobalObj("Shared"), nullptr);
  EXPECT_TRUE(driver.log().contains("未找到全局对象 AppMgr.getGlobalObj Shared"));
}

}  // namespace
}  // namespace tl
