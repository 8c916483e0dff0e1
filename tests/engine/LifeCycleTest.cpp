/*
 * Pins down the order in which component hooks run, from creation through the frame passes to
 * destruction. Recorders write a line "Name.hook" into the fixture's journal for each hook, and
 * may run mAction to change the tree or throw in the middle of a walk. The tests drive frames with
 * step() and compare the journal with the exact expected sequence, clearing it first where earlier
 * lines would get in the way. Destruction is a request that is carried out later within a step, so
 * references to doomed nodes may be used only until then.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/TestDriver.h"

namespace tl::engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

class LifeCycle : public ::testing::Test {
 protected:
  Scene& scene() { return mDriver.engine().scene(); }
  Recorder& record(Node& node, std::string name) {
    return node.addComponent<Recorder>(mJournal, std::move(name));
  }
  // The journal's lines of the given hooks, in order.
  Lines only(std::initializer_list<std::string_view> hooks) const {
    // The result follows the journal's order, not the order of the hooks asked for. The hook name
    // is what follows the first dot, so a recorder's name must not contain one.
    Lines out;
    for (const std::string& line : mJournal.mLines)
      for (std::string_view hook : hooks)
        if (line.substr(line.find('.') + 1) == hook) out.push_back(line);
    return out;
  }

  Journal mJournal;  // outlives the driver, whose shutdown still writes to it
  TestDriver mDriver{""};
};

// Entry goes depth first and finishes one node's create and enable before its children, so G comes
// before B. Exit makes two passes over the subtree, children before parents: all disables first,
// then all destroys.
TEST_F(LifeCycle, EntryRunsParentsFirstAndExitChildrenFirst) {
  Node& root = scene().createNode("R");
  // Inactive from the start, so adding the recorders runs no hook and the whole subtree enters in
  // one walk later.
  root.setActive(false);
  Node& a = root.createChild("A");
  Node& g = a.createChild("G");
  Node& b = root.createChild("B");
  for (Node* n : {&root, &a, &g, &b}) record(*n, n->name());
  EXPECT_TRUE(mJournal.mLines.empty()) << "nothing runs below an inactive node";

  root.setActive(true);
  EXPECT_EQ(mJournal.mLines, (Lines{"R.create", "R.enable", "A.create", "A.enable", "G.create",
                                    "G.enable", "B.create", "B.enable"}));

  root.destroy();
  EXPECT_TRUE(only({"disable", "destroy"}).empty()) << "destruction waits for the end of the pass";
  mDriver.step();
  EXPECT_EQ(only({"disable", "destroy"}),
            (Lines{"G.disable", "A.disable", "B.disable", "R.disable", "G.destroy", "A.destroy",
                   "B.destroy", "R.destroy"}));
}

// A fixed step is 0.02 s, so a frame of 0.01 s has none. Start must come first in both cases,
// whether the next hook is a fixed step or an update.
TEST_F(LifeCycle, FirstFrameComesBeforeTheFirstStepOrUpdate) {
  struct Case {
    double frameSeconds;
    Lines firstFrame;
  };
  const Case cases[] = {
      {0.02, {"C.start", "C.fixed", "C.update", "C.late", "C.render"}},
      {0.01, {"C.start", "C.update", "C.late", "C.render"}},  // no fixed step in this frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSeconds);
    mJournal.mLines.clear();
    Node& node = scene().createNode("N");
    record(node, "C");
    // Drops the create and enable lines that adding the recorder has just written, leaving only
    // the frame's own.
    mJournal.mLines.clear();
    mDriver.step(1, c.frameSeconds);
    EXPECT_EQ(mJournal.mLines, c.firstFrame);
    mDriver.step(2, c.frameSeconds);
    EXPECT_EQ(mJournal.of("start").size(), 1u);
    // Removes the node before the next case, whose journal would otherwise hold two components
    // named C.
    node.destroy();
    mDriver.step();
  }
}

TEST_F(LifeCycle, WaitingComponentsAndToggles) {
  Node& node = scene().createNode("N");
  node.setActive(false);
  record(node, "A");
  // Disabled before it is attached, so that addComponent() takes in a component that has not been
  // enabled yet.
  auto late = std::make_unique<Recorder>(mJournal, "B");
  late->setEnabled(false);
  Recorder& b = static_cast<Recorder&>(node.addComponent(std::move(late)));
  mDriver.step();
  EXPECT_TRUE(mJournal.mLines.empty());

  node.setActive(true);
  EXPECT_EQ(mJournal.mLines, (Lines{"A.create", "A.enable", "B.create"}))
      << "creation also runs for a component that is not enabled";
  mJournal.mLines.clear();

  // Toggling the node reaches only A, because B is itself disabled. B answers to its own switch,
  // and both kinds of toggle write their lines at once, without a step.
  node.setActive(false);
  node.setActive(true);
  b.setEnabled(true);
  b.setEnabled(false);
  EXPECT_EQ(mJournal.mLines, (Lines{"A.disable", "A.enable", "B.enable", "B.disable"}));
  mDriver.step(3);
  // A was enabled twice but starts once. B was enabled and disabled again before any frame ran, so
  // it does not start at all.
  EXPECT_EQ(mJournal.of("start"), Lines{"A.start"});
  EXPECT_TRUE(mJournal.of("create").empty()) << "creation runs once";
}

TEST_F(LifeCycle, ChangesDuringAWalkTakeEffectFromTheNextWalk) {
  Node& root = scene().createNode("R");
  Recorder& a = record(root.createChild("A"), "A");
  Node& b = root.createChild("B");
  record(b, "B");
  Node& c = root.createChild("C");
  record(c, "C");
  mDriver.step();
  mJournal.mLines.clear();

  Handle<Node> bHandle(&b);
  // The action may run only in one update. In the following frame b is gone, and a second run
  // would call destroy() through a dangling reference.
  bool once = true;
  a.mAction = [&](std::string_view hook) {
    if (hook != "update" || !once) return;
    once = false;
    record(root.createChild("N"), "N");
    b.destroy();
    c.setAsFirstSibling();
  };
  mDriver.step();
  // N is created at once, in the middle of A's update, yet gets no update in this walk. Its start
  // comes before the late walk, where it takes part. C moves to the front of the siblings but
  // still follows A in the running walk.
  EXPECT_EQ(only({"create", "update", "late", "start"}),
            (Lines{"A.update", "N.create", "C.update", "N.start", "C.late", "A.late", "N.late"}))
      << "the update walk skips the doomed node and keeps its order; the late walk sees the "
         "new node and the new order";
  EXPECT_EQ(only({"disable", "destroy"}), (Lines{"B.disable", "B.destroy"}));
  EXPECT_FALSE(bHandle);

  mJournal.mLines.clear();
  mDriver.step();
  EXPECT_EQ(mJournal.of("update"), (Lines{"C.update", "A.update", "N.update"}));
}

// Destroying the parent marks its whole subtree, while destroying a component leaves its node
// alone. Until the step all handles still resolve; after it, parent, child, recorder and lone
// dangle, so the checks go through the handles and the surviving keeper.
TEST_F(LifeCycle, HandlesReadEmptyOnceTheDeferredDestructionIsDone) {
  Node& parent = scene().createNode("P");
  Node& child = parent.createChild("C");
  Recorder& recorder = record(child, "X");
  Node& keeper = scene().createNode("K");
  Recorder& lone = record(keeper, "L");
  const Handle<Node> parentHandle(&parent), childHandle(&child);
  const Handle<Recorder> recorderHandle(&recorder);
  const Handle<Component> loneHandle(&lone);

  parent.destroy();
  lone.destroy();
  EXPECT_EQ(parentHandle.get(), &parent);
  EXPECT_EQ(recorderHandle.get(), &recorder);
  EXPECT_TRUE(child.isDestroying());
  EXPECT_TRUE(recorder.isDestroying());
  EXPECT_FALSE(keeper.isDestroying());

  mDriver.step();
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(recorderHandle);
  EXPECT_FALSE(loneHandle);
  // Both sides read empty here, so the comparison has to work without the object.
  EXPECT_EQ(parentHandle, Handle<Node>(parentHandle)) << "a handle keeps its identity";
  EXPECT_EQ(scene().rootCount(), 1u);
  EXPECT_EQ(keeper.componentCount(), 0u);
  EXPECT_TRUE(only({"start", "fixed", "update", "late"}).empty())
      << "nothing asked to go runs another pass";
}

// D stands before K and has had its fixed step when K asks for its end. D must be gone before the
// update pass of the same frame, so only K updates.
TEST_F(LifeCycle, DestructionAskedInAFixedStepIsDoneBeforeTheUpdate) {
  Node& doomed = scene().createNode("D");
  record(doomed, "D");
  Recorder& killer = record(scene().createNode("K"), "K");
  mDriver.step();
  mJournal.mLines.clear();
  // Set after the first frame so that D is fully running when it is destroyed. One more frame with
  // a single fixed step follows, so doomed is not touched after its destruction.
  killer.mAction = [&](std::string_view hook) {
    if (hook == "fixed") doomed.destroy();
  };
  mDriver.step();
  EXPECT_EQ(only({"fixed", "update", "destroy"}),
            (Lines{"D.fixed", "K.fixed", "D.destroy", "K.update"}));
}

// T is added before N, so N's lines prove that the walk passes the thrower. T itself must also go
// on to the later hooks, even when its creation threw.
TEST_F(LifeCycle, AThrowingHookIsLoggedAndTheWalkGoesOn) {
  struct Case {
    const char* throwIn;  // the recorder's hook
    const char* logged;   // the hook's name in the log line
  };
  const Case cases[] = {{"create", "onCreate"}, {"enable", "onEnable"},
                        {"start", "onStart"},   {"fixed", "fixedUpdate"},
                        {"update", "update"},   {"render", "onBeforeRender"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throwIn);
    mJournal.mLines.clear();
    mDriver.log().clear();
    Node& root = scene().createNode("R");
    // Keeps creation and enabling for setActive(), so that these two hooks also throw inside a
    // walk, with the action already set.
    root.setActive(false);
    Recorder& thrower = record(root, "T");
    thrower.mAction = [&](std::string_view hook) {
      if (hook == c.throwIn) throw std::runtime_error("boom");
    };
    record(root, "N");
    root.setActive(true);
    mDriver.step();
    EXPECT_TRUE(
        mDriver.log().contains(std::string(c.logged) + " of Recorder on \"R\" threw: boom"));
    for (const char* hook : {"create", "enable", "start", "fixed", "update", "late", "render"}) {
      // T's line is there even for the hook that throws, since the recorder writes it before it
      // runs the action.
      EXPECT_EQ(mJournal.of(hook), (Lines{std::string("T.") + hook, std::string("N.") + hook}))
          << "both components go through every hook";
    }
    root.destroy();
    mDriver.step();
  }
}

TEST_F(LifeCycle, PauseAndQuitReachRunningComponents) {
  Node& node = scene().createNode("N");
  record(node, "A");
  Node& off = scene().createNode("Off");
  off.setActive(false);
  // Z sits on an inactive node and must stay out of the pause and resume lines.
  record(off, "Z");
  mDriver.step();
  mJournal.mLines.clear();

  Engine& engine = mDriver.engine();
  engine.setApplicationPaused(true);
  // The repeated request changes nothing, so only one pause line is expected.
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  EXPECT_EQ(mJournal.mLines, (Lines{"A.pause", "A.resume"}));

  mJournal.mLines.clear();
  engine.quit();
  mDriver.step();
  EXPECT_FALSE(engine.isRunning());
  EXPECT_EQ(only({"quit", "disable", "destroy"}), (Lines{"A.quit", "A.disable", "A.destroy"}));
  EXPECT_EQ(scene().rootCount(), 0u);
  mJournal.mLines.clear();
  // After quitting, a further frame is refused: the call returns false and no hook runs.
  EXPECT_FALSE(engine.runFrame());
  EXPECT_TRUE(mJournal.mLines.empty());
}

}  // namespace
}  // namespace tl::engine
