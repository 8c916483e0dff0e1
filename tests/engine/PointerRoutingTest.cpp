/*
 * Checks which node a pointer event reaches and which handler calls follow from it. Probes catch
 * the pointer and write each call into the fixture's journal. The tests place nodes at known
 * canvas positions, inject a batch of input events, run one frame and compare the journal. All
 * events of a batch are routed in order within that frame, and hover and focus carry over from one
 * batch to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/TestDriver.h"
#include "engine/ui/Mask.h"

namespace tl::engine {
namespace {

// Catches the pointer and writes every event it gets into a shared journal as "Name.event".
class PointerProbe : public Component,
                     public PointerTarget,
                     public ClickHandler,
                     public PressHandler,
                     public DragHandler,
                     public HoverHandler,
                     public ScrollHandler,
                     public TextInputHandler {
 public:
  // Keeps a reference to the journal, so several probes share one sequence and their relative
  // order can be checked.
  PointerProbe(std::vector<std::string>& journal, std::string name)
      : mJournal(journal), mName(std::move(name)) {}

  bool catchesPointer() const override { return true; }
  void onPointerClick() override { note("click"); }
  void onPointerDown(Vector2 p) override { note("down", p); }
  void onPointerUp(Vector2 p) override { note("up", p); }
  void onBeginDrag(Vector2 p) override { note("begin", p); }
  void onDrag(Vector2 p) override { note("drag", p); }
  void onEndDrag(Vector2 p) override { note("end", p); }
  void onPointerEnter() override { note("enter"); }
  void onPointerExit() override { note("exit"); }
  void onScroll(Vector2 notches) override { note("scroll", notches); }
  void onTextInput(std::string_view utf8) override { note("text " + std::string(utf8)); }
  void onKeyInput(Key key) override { note("key " + std::string(keyName(key))); }
  void onFocusGained() override { note("focus"); }
  void onFocusLost() override { note("blur"); }

 private:
  void note(const std::string& what) { mJournal.push_back(mName + "." + what); }
  // Coordinates are cut to whole numbers to keep the expected strings short, so tests should send
  // whole positions.
  void note(const std::string& what, Vector2 p) {
    note(what + "(" + std::to_string(static_cast<int>(p.x)) + "," +
         std::to_string(static_cast<int>(p.y)) + ")");
  }

  std::vector<std::string>& mJournal;
  std::string mName;
};

class PointerRouting : public ::testing::Test {
 protected:
  // A node placed from its parent's bottom-left corner.
  Node& place(Node* parent, const char* name, Rect r) {
    Node& node = parent ? parent->createChild(name) : mDriver.engine().scene().createNode(name);
    // With anchors and pivot at (0, 0), the position is the offset of the node's lower left corner
    // from its parent's, or from the canvas's for a root.
    node.layout() = {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height}};
    return node;
  }
  PointerProbe& probe(Node& node) { return node.addComponent<PointerProbe>(mJournal, node.name()); }
  // Injects everything before the single step, so a press and its release can fall into the same
  // frame.
  void send(std::vector<InputEvent> events) {
    for (auto& e : events) mDriver.inject(std::move(e));
    mDriver.step();
  }

  TestDriver mDriver{""};
  std::vector<std::string> mJournal;
};

// The view covers 100 to 300 on both axes and the item 150 to 450. The point (350, 350) lies on
// the item but outside the view, so the hit falls through to Back. The points at x 299 and 301 sit
// on either side of the view's right edge.
TEST_F(PointerRouting, AMaskClipsWhatLiesBelowIt) {
  Node& back = place(nullptr, "Back", {0, 0, 1000, 1000});
  probe(back);
  Node& view = place(nullptr, "View", {100, 100, 200, 200});
  view.addComponent<Mask>();
  Node& inner = place(&view, "Inner", {0, 0, 100, 100});
  Node& item = place(&inner, "Item", {50, 50, 300, 300});  // sticks out of the view
  probe(item);
  struct Case {
    Vector2 point;
    const char* node;
  };
  const Case cases[] = {
      {{200, 200}, "View/Inner/Item"},  // inside the view
      {{350, 350}, "Back"},             // the item's part outside the view
      {{299, 160}, "View/Inner/Item"},
      {{301, 160}, "Back"},
  };
  for (const Case& c : cases) {
    const Node* hit = hitTest(mDriver.engine().scene(), c.point);
    EXPECT_EQ(hit ? hit->path() : "", c.node) << c.point.x << "," << c.point.y;
  }
  // The view carries the only mask, and its own mask does not count for itself, so there is no
  // clip at all.
  EXPECT_FALSE(clipRectAbove(view));
  EXPECT_EQ(clipRectAbove(item), (Rect{100, 100, 200, 200}));
  Node& deeper = place(&item, "Deeper", {0, 0, 10, 10});
  deeper.addComponent<Mask>();
  // The parent of X is deeper itself. Its own 10 × 10 mask is left out, and what remains is the
  // view's rectangle.
  EXPECT_EQ(clipRectAbove(*deeper.createChild("X").parent()), (Rect{100, 100, 200, 200}))
      << "a node is not clipped by its own mask";
  view.getComponent<Mask>()->setEnabled(false);
  EXPECT_EQ(hitTest(mDriver.engine().scene(), {350, 350}), &item)
      << "a disabled mask clips nothing";
}

// A move to (105, 105) is about 7 from the press and still a tap, while 20 is a drag. The drag
// begins at the press position, not where the threshold was passed, and then reports the current
// one. On release the end comes before the up, and no click follows.
TEST_F(PointerRouting, DragsBeginPastTheThresholdAndCancelTheClick) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    std::vector<std::string> journal;
  };
  const Vector2 at{100, 100};
  // Only the first case expects a focus line: P keeps the focus from then on, and pressing it
  // again does not report it anew.
  const Case cases[] = {
      {"a tap clicks",
       {InputEvent::pointerDown(at), InputEvent::pointerUp(at)},
       {"P.enter", "P.focus", "P.down(100,100)", "P.up(100,100)", "P.click"}},
      {"small moves are still a tap",
       {InputEvent::pointerDown(at), InputEvent::pointerMove({105, 105}),
        InputEvent::pointerUp({106, 100})},
       {"P.enter", "P.down(100,100)", "P.up(106,100)", "P.click"}},
      {"a drag",
       {InputEvent::pointerDown(at), InputEvent::pointerMove({100, 120}),
        InputEvent::pointerMove({100, 150}), InputEvent::pointerUp({100, 150})},
       {"P.enter", "P.down(100,100)", "P.begin(100,100)", "P.drag(100,120)", "P.drag(100,150)",
        "P.end(100,150)", "P.up(100,150)"}},
      {"a release far away drags there first",
       {InputEvent::pointerDown(at), InputEvent::pointerUp({160, 100})},
       {"P.enter", "P.down(100,100)", "P.begin(100,100)", "P.drag(160,100)", "P.end(160,100)",
        "P.up(160,100)"}},
  };
  probe(place(nullptr, "P", {0, 0, 400, 400}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mJournal.clear();
    send(c.events);
    // The point lies outside the 400 × 400 probe. The exit it causes is added to each expected
    // list below.
    send({InputEvent::pointerMove({900, 900})});  // leave, so the next case enters again
    std::vector<std::string> expected = c.journal;
    expected.push_back("P.exit");
    EXPECT_EQ(mJournal, expected);
  }
}

TEST_F(PointerRouting, HoverWheelAndFocusGoToTheNearestHandler) {
  Node& a = place(nullptr, "A", {0, 0, 100, 100});
  probe(a);
  Node& b = place(nullptr, "B", {200, 0, 100, 100});
  probe(b);
  place(&b, "Label", {10, 10, 20, 20}).addComponent<PointerProbe>(mJournal, "Label");
  // A plain catcher on B's child: events pass up to B.
  struct Catcher : Component, PointerTarget {
    bool catchesPointer() const override { return true; }
  };
  place(&b, "Icon", {50, 50, 20, 20}).addComponent<Catcher>();

  // (260, 60) falls on Icon, which covers 250 to 270 by 50 to 70. B is entered and scrolled in its
  // place.
  send({InputEvent::pointerMove({50, 50}), InputEvent::pointerMove({260, 60}),
        InputEvent::wheel({260, 60}, {0, 2}), InputEvent::pointerMove({900, 900})});
  EXPECT_EQ(mJournal,
            (std::vector<std::string>{"A.enter", "A.exit", "B.enter", "B.scroll(0,2)", "B.exit"}));
  mJournal.clear();
  // Text and keys go to the focused probe, wherever the pointer is. The second press at (215, 15)
  // hits Label: the hover changes first, then A loses the focus, Label gains it and only then gets
  // the press. B gets nothing, since Label handles the events itself.
  send({InputEvent::pointerDown({50, 50}), InputEvent::pointerUp({50, 50}),
        InputEvent::text("你好"), InputEvent::keyDown(Key::Backspace),
        InputEvent::keyDown(Key::Backspace), InputEvent::pointerDown({215, 15}),
        InputEvent::pointerUp({215, 15}), InputEvent::keyDown(Key::Enter)});
  EXPECT_EQ(mJournal, (std::vector<std::string>{
                          "A.enter", "A.focus", "A.down(50,50)", "A.up(50,50)", "A.click",
                          "A.text 你好", "A.key Backspace", "A.key Backspace", "A.exit",
                          "Label.enter", "A.blur", "Label.focus", "Label.down(215,15)",
                          "Label.up(215,15)", "Label.click", "Label.key Enter"}));
  EXPECT_EQ(mDriver.engine().pointer().focus(), b.find("Label")->component(0));
  // Clearing the focus reports the blur at once, without a frame.
  mDriver.engine().pointer().setFocus(nullptr);
  EXPECT_EQ(mJournal.back(), "Label.blur");
}

// Uses Input directly, without an engine. The notches of one frame are summed per axis, 0 + 1 and
// 1 - 3, and start from zero in the next frame. A wheel event also moves the pointer, and the last
// position wins.
TEST(InputWheel, NotchesAddUpPerFrame) {
  Input input;
  input.beginFrame({InputEvent::wheel({5, 6}, {0, 1}), InputEvent::wheel({7, 8}, {1, -3})});
  EXPECT_EQ(input.wheelDelta(), (Vector2{1, -2}));
  EXPECT_EQ(input.pointerPosition(), (Vector2{7, 8}));
  input.beginFrame({InputEvent::pointerMove({40, 30})});
  EXPECT_EQ(input.wheelDelta(), (Vector2{}));
  EXPECT_EQ(input.pointerPosition(), (Vector2{40, 30}));
  EXPECT_FALSE(input.pointerHeld());
}

}  // namespace
}  // namespace tl::engine
