/*
 * Opens, reopens, replaces, closes and puts to sleep windows through UIMgr, then compares the
 * manager's own records with the scene. ProbeWindow stands in for a real screen and counts the
 * hooks it receives, while Ui supplies the started user interface and short ways to open and look
 * up windows. A window is tracked in two places, the layer's window list and the order of the
 * layer node's children, and several tests require both to agree. Destruction and button binding
 * happen in frames, so some checks are placed before a step and others after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "app/BaseActorMgr.h"
#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/TestDriver.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"
#include "ui/UIMgr.h"
#include "ui/UiClasses.h"
#include "ui/UiTestSupport.h"

namespace tl {
namespace {

using engine::Key;
using engine::Node;
using Names = std::vector<std::string>;

// A screen that counts its hooks and binds its button "Btn", if it has one, at its first frame.
class ProbeWindow : public BaseWindow {
 public:
  int mShown = 0, mClosed = 0, mClicks = 0, mFrames = 0;
  int mLeftDown = 0, mSpaceDown = 0, mSpaceUp = 0;
  bool mThrowOnClick = false;

  // The button is bound when the window starts, not when it is opened, so a test that clicks must
  // step once after opening.
  void DoStart() override {
    BaseWindow::DoStart();
    if (Node* btn = node().findChild("Btn"))
      RegistBtn(*btn->getComponent<engine::Button>(), [this](const BoxList&) {
        // Throws ahead of the count, so mClicks holds just the clicks whose handler ran to its
        // end.
        if (mThrowOnClick) throw std::runtime_error("click handler failed");
        ++mClicks;
      });
  }
  void onShow() override { ++mShown; }
  void OnClose() override { ++mClosed; }
  void keyDownLeft() override { ++mLeftDown; }
  void keyDownSpace() override { ++mSpaceDown; }
  void keyUpSpace() override { ++mSpaceUp; }
  void winLogic(float) override { ++mFrames; }
};

// The user interface of the fixture resources, after its first frame.
struct Ui {
  // The class is registered before UIRoot is instantiated, since templates name their component
  // classes by string.
  testing::UiDriver driver{[](engine::ComponentRegistry& r) {
    r.add<ProbeWindow>("ProbeWindow").inherits("BaseWindow");
  }};

  UIMgr& mgr() { return *dynamic_cast<UIMgr*>(BaseUIMgr::Ins()); }
  // Returns null when the template is missing or the window is not a ProbeWindow. The default
  // index of -1 stands for the last place.
  ProbeWindow* open(std::string_view path, int index = -1, std::string_view layer = "UIMiddle") {
    return dynamic_cast<ProbeWindow*>(mgr().addWindow(layer, path, index));
  }
  // Accepts the bare name or the whole path: "A" and "Test/A" find the same window.
  ProbeWindow* window(std::string_view name) {
    return dynamic_cast<ProbeWindow*>(mgr().getDicWindow(name));
  }
  // The names in a layer's window list and in its node's child order.
  Names listOf(std::string_view layer) {
    // The list holds handles, and one whose window has been destroyed shows up as "<gone>" instead
    // of being dereferenced, so a stale entry fails the comparison readably.
    Names out;
    for (const auto& w : *mgr().getDicWindow(layer)->mWindowList)
      out.push_back(w ? w.get()->node().name() : "<gone>");
    return out;
  }
  Names childrenOf(std::string_view layer) {
    Names out;
    const Node& node = mgr().getDicWindow(layer)->node();
    for (size_t i = 0; i < node.childCount(); ++i) out.push_back(node.child(i)->name());
    return out;
  }
};

TEST(WindowManager, TheLayersAndWindowsPlacedInTheSceneRegisterAtStart) {
  Ui ui;
  for (const char* layer : {"UIBottom", "UIMiddle", "UITop", "UINearest"})
    EXPECT_NE(ui.mgr().getDicWindow(layer), nullptr) << layer;
  ASSERT_NE(ui.window("Backdrop"), nullptr);
  // A window placed in the scene gets its onShow once, just like one opened by a call.
  EXPECT_EQ(ui.window("Backdrop")->mShown, 1);
  EXPECT_EQ(ui.listOf("UIBottom"), Names{"Backdrop"});
  EXPECT_EQ(ui.mgr().getMiddleLayer(), &ui.mgr().getDicWindow("UIMiddle")->node());
  EXPECT_EQ(ui.mgr().getNearestLayer(), ui.driver.find("UIRoot/UINearest"));
}

TEST(WindowManager, ReopeningAnOpenWindowSwapsItToItsPlace) {
  struct Case {
    std::string path;
    int index;
    Names order;
  };
  // The start order is A, B, C. Reopening A at the end exchanges it with C, giving C, B, A; moving
  // it there would give B, C, A. B at index 0 changes places with A, and C is already last, so
  // nothing moves.
  const std::vector<Case> cases = {
      {"Test/A", -1, {"C", "B", "A"}}, {"A", -1, {"C", "B", "A"}},
      {"Test/C", -1, {"A", "B", "C"}}, {"Test/B", 0, {"B", "A", "C"}},
      {"Test/A", 2, {"C", "B", "A"}},
  };
  for (const Case& c : cases) {
    Ui ui;
    for (const char* path : {"Test/A", "Test/B", "Test/C"}) ui.open(path);
    ProbeWindow* again = ui.open(c.path, c.index);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, ui.window(c.path)) << "the same window, not a second one";
    // One onShow from the first opening and one from the reopening, even where the order did not
    // change.
    EXPECT_EQ(again->mShown, 2) << c.path;
    EXPECT_EQ(ui.listOf("UIMiddle"), c.order) << c.path << " at " << c.index;
    EXPECT_EQ(ui.childrenOf("UIMiddle"), c.order) << c.path << " at " << c.index;
  }
}

TEST(WindowManager, ChangingTheMainMenuRebuildsItAndClosesWhatWasOpenedAfterIt) {
  Ui ui;
  // A is opened before the main menu and must survive the change; B and C come after it in the
  // same layer and must go. Tip and Note are in other layers and stay.
  ui.open("Test/A");
  ProbeWindow* oldMain = ui.open("MainUI/MainUI");
  ProbeWindow* b = ui.open("Test/B");
  ProbeWindow* c = ui.open("Test/C");
  ui.open("Test/Tip", -1, "UITop");
  ui.open("Test/Note", -1, "UINearest");
  // Handles turn empty when their object is destroyed, which raw pointers cannot tell.
  const engine::Handle<ProbeWindow> oldHandle(oldMain), bHandle(b), cHandle(c);
  EXPECT_TRUE(ui.mgr().mBlock3DTouch == false);

  ui.mgr().changeWindow("MainUI/MainUI", "MainUI/MainUI");

  // The closed windows may still be read here because they are destroyed no earlier than the next
  // step. OnClose runs once for each, within changeWindow itself.
  EXPECT_EQ(oldMain->mClosed, 1);
  EXPECT_EQ(b->mClosed, 1);
  EXPECT_EQ(c->mClosed, 1);
  ProbeWindow* newMain = ui.window("MainUI");
  ASSERT_NE(newMain, nullptr);
  // The old menu still exists at this point, so a different address really means a new object.
  EXPECT_NE(newMain, oldMain);
  EXPECT_TRUE(ui.mgr().mBlock3DTouch) << "copied from the new main menu";
  EXPECT_EQ(ui.window("B"), nullptr);
  EXPECT_EQ(ui.window("C"), nullptr);
  EXPECT_EQ(ui.listOf("UIMiddle"), (Names{"A", "MainUI"}));
  EXPECT_EQ(ui.childrenOf("UIMiddle"), (Names{"A", "MainUI"}));
  EXPECT_EQ(ui.listOf("UITop"), Names{"Tip"});
  EXPECT_EQ(ui.listOf("UINearest"), Names{"Note"});
  EXPECT_TRUE(ui.window("Tip")->node().activeInHierarchy());
  EXPECT_TRUE(ui.window("Note")->node().activeInHierarchy());
  // This frame carries out the pending destruction, after which the raw pointers must not be used.
  ui.driver.step();
  EXPECT_FALSE(oldHandle);
  EXPECT_FALSE(bHandle);
  EXPECT_FALSE(cHandle);
}

TEST(WindowManager, ClosingWithoutDestroyKeepsTheWindowForTheNextOpening) {
  Ui ui;
  ProbeWindow* a = ui.open("Test/A");
  // The window's own backWindow(false) hides it but leaves it registered, so lookup and reopening
  // give the same object and a second onShow.
  a->backWindow(false);
  EXPECT_FALSE(a->node().activeSelf());
  EXPECT_EQ(ui.window("Test/A"), a);
  EXPECT_EQ(ui.open("Test/A"), a);
  EXPECT_TRUE(a->node().activeSelf());
  EXPECT_EQ(a->mShown, 2);
  EXPECT_EQ(ui.listOf("UIMiddle"), Names{"A"});

  ui.mgr().backWindow(*a, false);
  EXPECT_EQ(ui.window("A"), nullptr) << "the manager's backWindow unregisters";
}

TEST(WindowManager, ASleepingWindowIsTakenBackByTheNextOpening) {
  Ui ui;
  ProbeWindow* a = ui.open("Test/A");
  // Sleep goes further than hiding: the window leaves both the name lookup and the layer's list,
  // yet the next opening takes the same object back and lists it again.
  a->doSleep();
  EXPECT_EQ(ui.window("A"), nullptr);
  EXPECT_TRUE(ui.listOf("UIMiddle").empty());
  EXPECT_FALSE(a->node().activeSelf());
  EXPECT_EQ(ui.open("Test/A"), a);
  EXPECT_EQ(ui.listOf("UIMiddle"), Names{"A"});
  EXPECT_TRUE(a->node().activeInHierarchy());
}

TEST(WindowManager, AMissingWindowTemplateIsLoggedAndOpensNothing) {
  Ui ui;
  EXPECT_EQ(ui.open("Test/Nope"), nullptr);
  EXPECT_TRUE(ui.driver.log().contains("loadPrefab = null Prefab/UI/Window/Test/Nope"));
  EXPECT_EQ(ui.childrenOf("UIMiddle"), Names{});
  // Test/Nope was never opened, so there is nothing to replace and the manager logs that.
  ui.mgr().changeWindow("Test/Nope", "Test/A");
  EXPECT_TRUE(ui.driver.log().contains("BaseUIMgr.changeWindow: the window Test/Nope is not open"));
}

TEST(WindowManager, AThrowingClickHandlerIsLoggedAndTheNextFrameRuns) {
  Ui ui;
  ProbeWindow* a = ui.open("Test/A");
  ui.driver.step();  // its first frame binds the button
  a->mThrowOnClick = true;
  // Counted before the click, so the frame in which the handler throws is part of the comparison.
  const int frames = a->mFrames;
  ui.driver.click("UIRoot/UIMiddle/A/Btn");
  EXPECT_TRUE(ui.driver.log().contains("click handler failed"));
  ui.driver.step();
  // One frame from the click and one from the step: winLogic also ran in the frame with the
  // exception.
  EXPECT_EQ(a->mFrames, frames + 2);
  a->mThrowOnClick = false;
  ui.driver.click("UIRoot/UIMiddle/A/Btn");
  // The first click threw before counting, so 1 proves that the button still works afterwards.
  EXPECT_EQ(a->mClicks, 1);
}

TEST(WindowManager, EveryActiveWindowPollsTheKeysOncePerChange) {
  Ui ui;
  ProbeWindow* a = ui.open("Test/A");
  ProbeWindow* b = ui.open("Test/B");
  ui.driver.inject(engine::InputEvent::keyDown(Key::Space));
  ui.driver.inject(engine::InputEvent::keyDown(Key::A));
  // Three frames with the keys held must count as one press each, because the hooks fire on a
  // change and not in every frame.
  ui.driver.step(3);
  // A is still down while Left goes down, and that is a press of its own: 1 for A + 1 for Left =
  // 2.
  ui.driver.inject(engine::InputEvent::keyDown(Key::Left));
  ui.driver.step();
  for (ProbeWindow* w : {a, b}) {
    EXPECT_EQ(w->mSpaceDown, 1);
    EXPECT_EQ(w->mSpaceUp, 0);
    EXPECT_EQ(w->mLeftDown, 2) << "A and the left arrow alike";
  }
  ui.driver.inject(engine::InputEvent::keyUp(Key::Space));
  ui.driver.step(2);
  EXPECT_EQ(a->mSpaceUp, 1);
  // Hides a but keeps it alive, so its counters can be compared with those of b, which receives
  // the next Space press alone.
  a->backWindow(false);
  ui.driver.pressKey(Key::Space);
  EXPECT_EQ(a->mSpaceDown, 1) << "an inactive window does not poll";
  EXPECT_EQ(b->mSpaceDown, 2);
}

}  // namespace
}  // namespace tl
