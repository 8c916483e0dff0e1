/*
 * Checks what the actor run list does when objects are destroyed, put to sleep, added or throw
 * while a pass is walking it. Three probe actors write their name and pass to a shared journal,
 * and a hook on one of them changes the list in the middle of the first pass. The tests then
 * compare the journal of that step with those of later steps. Destroying takes effect on the list
 * at once, while sleeping waits for the clean up of the pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/BaseActorMgr.h"

namespace tl {
namespace {

using Journal = std::vector<std::string>;
using testing::ProbeActor;

bool inRunList(const engine::Handle<BaseActor>& actor) {
  const auto& list = BaseActorMgr::mRunActorList;
  return std::find(list.begin(), list.end(), actor) != list.end();
}

// Three actors A, B, C in run-list order; in the first step A's or B's first pass acts.
struct World {
  testing::AppDriver driver;
  Journal journal;
  // The nodes own the probes, so a pointer to a destroyed one must not be used after the step in
  // which it went.
  ProbeActor* a;
  ProbeActor* b;
  ProbeActor* c;

  World() {
    a = &testing::usedProbe(driver.appNode(), "A", journal);
    b = &testing::usedProbe(driver.appNode(), "B", journal);
    c = &testing::usedProbe(driver.appNode(), "C", journal);
  }
  // The first passes of one step.
  Journal firstPasses() {
    // Clearing first keeps earlier steps out of the result; the lines of the second pass, logic1,
    // are filtered out below.
    journal.clear();
    driver.step();
    Journal out;
    for (const std::string& line : journal)
      if (line.ends_with("logic0")) out.push_back(line);
    return out;
  }
};

TEST(RunLists, AnObjectDestroyedDuringTheFirstPassNeverRunsAgain) {
  struct Case {
    const char* what;
    Journal firstStep;
    Journal later;
  };
  // A runs before B. When A destroys B, B has not had its turn and is missing from the first step
  // already; when B destroys A, A has run and is missing only from the later ones.
  const std::vector<Case> cases = {
      {"A destroys B", {"A.logic0", "C.logic0"}, {"A.logic0", "C.logic0"}},
      {"B destroys A", {"A.logic0", "B.logic0", "C.logic0"}, {"B.logic0", "C.logic0"}},
      {"B destroys itself", {"A.logic0", "B.logic0", "C.logic0"}, {"A.logic0", "C.logic0"}},
  };
  for (const Case& c : cases) {
    World w;
    const std::string what = c.what;
    ProbeActor* actor = what.starts_with("A") ? w.a : w.b;
    ProbeActor* victim = what == "A destroys B" ? w.b : what == "B destroys A" ? w.a : w.b;
    actor->mOnLogic0 = [victim](ProbeActor& self) {
      self.mOnLogic0 = nullptr;
      victim->DoDestroy();
      EXPECT_FALSE(inRunList(victim)) << "its entry reads empty at once";
      const auto* layer = BaseActorMgr::getActorsByLayerID(0);
      EXPECT_TRUE(std::find(layer->begin(), layer->end(), engine::Handle<BaseActor>(victim)) ==
                  layer->end());
    };
    // Taken before the step, because afterwards the victim can only be asked about through a
    // handle, which reads empty once the object is gone.
    const engine::Handle<BaseActor> gone(victim);
    EXPECT_EQ(w.firstPasses(), c.firstStep) << what;
    EXPECT_FALSE(gone) << what;
    EXPECT_FALSE(inRunList(gone)) << what;
    EXPECT_EQ(w.firstPasses(), c.later) << what;
    EXPECT_EQ(w.firstPasses(), c.later) << what;
  }
}

TEST(RunLists, AnObjectThatFallsAsleepRunsOnInThisPassAndLeavesInItsCleanUp) {
  World w;
  w.a->mOnLogic0 = [&w](ProbeActor& self) {
    self.mOnLogic0 = nullptr;
    w.b->doSleep(true);
    // Unlike a destroyed object, a sleeping one keeps its entry until the pass is over.
    EXPECT_TRUE(inRunList(w.b));
  };
  w.journal.clear();
  w.driver.step();
  // B still gets logic0, although A put it to sleep before its turn, but it has left the list by
  // the time logic1 runs.
  EXPECT_EQ(w.journal, (Journal{"A.logic0", "B.logic0", "C.logic0", "A.logic1", "C.logic1"}));
  EXPECT_FALSE(inRunList(w.b));
  EXPECT_EQ(w.b->node().parent(), w.driver.find("App/Recycle"));
  EXPECT_FALSE(w.b->node().activeSelf());
  EXPECT_EQ(w.firstPasses(), (Journal{"A.logic0", "C.logic0"}));
}

TEST(RunLists, AnObjectAddedDuringThePassRunsFromTheNextOne) {
  World w;
  w.a->mOnLogic0 = [&w](ProbeActor& self) {
    self.mOnLogic0 = nullptr;
    testing::usedProbe(w.driver.appNode(), "D", w.journal);
  };
  // D joins while A has its turn, yet the running pass does not reach it; it first appears, at the
  // end, in the next step.
  EXPECT_EQ(w.firstPasses(), (Journal{"A.logic0", "B.logic0", "C.logic0"}));
  EXPECT_EQ(w.firstPasses(), (Journal{"A.logic0", "B.logic0", "C.logic0", "D.logic0"}));
}

// Counts its teardown and its listeners' removal.
class CountingObj : public BaseObj {
 public:
  int mDestroyed = 0;
  void OnMyDestory() override { ++mDestroyed; }
};

TEST(RunLists, DestroyingTwiceTearsDownOnce) {
  testing::AppDriver driver;
  CountingObj& obj = driver.appNode().createChild("Obj").addComponent<CountingObj>();
  obj.OnUsed(false);
  obj.addListen(BroadcastEnum::NextEvt, [](const BoxList&) {});
  obj.DoDestroy();
  // The object still exists until the next step, so a second call is allowed and must change
  // nothing.
  obj.DoDestroy();
  EXPECT_EQ(obj.mDestroyed, 1);
  EXPECT_TRUE(obj.IsDestroyed());
  EXPECT_EQ(obj.node().parent(), nullptr) << "detached at once";
  EXPECT_TRUE(Singleton<BroadcastMgr>::Ins().mBroadcastDic[BroadcastEnum::NextEvt].empty());
  const engine::Handle<CountingObj> handle(&obj);
  driver.step();
  EXPECT_FALSE(handle);
}

TEST(RunLists, AThrowingObjectIsLoggedAndTheOthersRun) {
  World w;
  // This hook is not cleared, so A throws in both steps. The second result shows that a throwing
  // object keeps its place in the list.
  w.a->mOnLogic0 = [](ProbeActor&) { throw std::runtime_error("A broke"); };
  EXPECT_EQ(w.firstPasses(), (Journal{"A.logic0", "B.logic0", "C.logic0"}));
  EXPECT_TRUE(w.driver.log().contains("A broke"));
  EXPECT_EQ(w.firstPasses(), (Journal{"A.logic0", "B.logic0", "C.logic0"}));
}

}  // namespace
}  // namespace tl
