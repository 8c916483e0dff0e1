/*
 * Checks input from raw events up to the control that reacts. The first tests follow key states
 * from frame to frame, then through fixed steps that do not run at the same rate as frames. The
 * pointer tests build small screens from tables, inject a press and a release, and check which
 * button's listener ran. Injected events take effect when the driver steps.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/TestDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tl::engine {
namespace {

TEST(Input, KeyStatesOverFrames) {
  struct Frame {
    std::vector<InputEvent> events;
    bool pressed, held, released;
  };
  const auto down = InputEvent::keyDown(Key::Space);
  const auto up = InputEvent::keyUp(Key::Space);
  // The rows run in order on one Input, so each starts from the key state the row before left.
  // Pressed and released hold for a single frame, held lasts from down to up. A tap inside one
  // frame is both pressed and released, though the key is no longer held at its end.
  const Frame frames[] = {
      {{down}, true, true, false},     {{}, false, true, false},
      {{down}, false, true, false},  // a repeated down of a held key
      {{up}, false, false, true},      {{}, false, false, false},
      {{down, up}, true, false, true},  // a tap inside one frame
      {{up}, false, false, false},      // up without down
  };
  Input input;
  for (size_t i = 0; i < std::size(frames); ++i) {
    const Frame& f = frames[i];
    input.beginFrame(f.events);
    EXPECT_EQ(input.getKeyDown(Key::Space), f.pressed) << "frame " << i;
    EXPECT_EQ(input.getKey(Key::Space), f.held) << "frame " << i;
    EXPECT_EQ(input.getKeyUp(Key::Space), f.released) << "frame " << i;
    EXPECT_FALSE(input.getKey(Key::Enter));
  }
  // Text events of one frame are joined in order, even with a key event between them.
  input.beginFrame(
      {InputEvent::text("你"), InputEvent::keyDown(static_cast<Key>(200)), InputEvent::text("好")});
  EXPECT_EQ(input.typedText(), "你好");
  EXPECT_FALSE(input.getKey(static_cast<Key>(200))) << "an unknown key is ignored";
}

// Counts the presses of Escape seen by the fixed steps and by the frame updates.
class EscapeCounter : public Component {
 public:
  int mInSteps = 0;
  int mInUpdates = 0;

 protected:
  // The bool adds 0 or 1, so the counter grows by one for each step that sees the press.
  void fixedUpdate() override { mInSteps += engine().input().getKeyDown(Key::Escape); }
  void update() override { mInUpdates += engine().input().getKeyDown(Key::Escape); }
};

TEST(Input, FixedStepsSeeEachPressOnce) {
  TestDriver driver("");
  auto& counter = driver.engine().scene().createNode("N").addComponent<EscapeCounter>();
  driver.inject(InputEvent::keyDown(Key::Escape));
  // The counts in this test fit a fixed step of 0.02 s: two frames of 0.01 add up to one step, and
  // the 0.05 frame later gives two.
  driver.step(1, 0.01);  // no fixed step in this frame
  EXPECT_EQ(counter.mInSteps, 0);
  EXPECT_EQ(counter.mInUpdates, 1);
  // The press from the frame before is kept for the first fixed step that runs, while the frame
  // update no longer sees it.
  driver.step(1, 0.01);  // one step, a frame later
  EXPECT_EQ(counter.mInSteps, 1);
  EXPECT_EQ(counter.mInUpdates, 1);
  // The key is still held, and a second down alone would be a repeat. The release makes it a new
  // press.
  driver.inject(InputEvent::keyUp(Key::Escape));
  driver.inject(InputEvent::keyDown(Key::Escape));
  driver.step(1, 0.05);  // two steps in one frame
  // Only the first of the two steps sees the new press: 1 + 1 = 2. Had both seen it, the count
  // would be 3.
  EXPECT_EQ(counter.mInSteps, 2);
  EXPECT_EQ(counter.mInUpdates, 2);
}

// A piece of a small screen: placed from its parent's bottom-left corner.
struct Piece {
  const char* name;
  // A parent piece has to stand before its children in the list, because it is looked up among the
  // nodes made so far.
  const char* parent;  // "" the screen root, "@" a root of its own after it, else a piece
  const char* kind;    // button, locked (not interactable), image, hidden (inactive image),
                       // label (text that catches the pointer), text
  Rect rect;
};

struct ClickCase {
  const char* what;
  std::vector<Piece> pieces;
  Vector2 down;
  Vector2 up;
  const char* clicked;  // the button whose listener ran, "" for none
};

TEST(Pointer, ClicksGoToTheFrontMostControl) {
  const Piece a{"A", "", "button", {100, 100, 200, 200}};
  const Piece b{"B", "", "button", {200, 200, 200, 200}};
  // A covers 100 to 300 on both axes and B 200 to 400. So 250 lies in both, 150 only in A and 350
  // only in B. The point (100, 300) is the top-left corner of A, where both edges still belong to
  // it.
  const ClickCase cases[] = {
      {"a later sibling is in front", {a, b}, {250, 250}, {250, 250}, "B"},
      {"outside the overlap", {a, b}, {150, 150}, {150, 150}, "A"},
      {"an image in front shields",
       {a, {"I", "", "image", {0, 0, 400, 400}}},
       {150, 150},
       {150, 150},
       ""},
      {"a plain text lets the pointer through",
       {a, {"T", "", "text", {0, 0, 400, 400}}},
       {150, 150},
       {150, 150},
       "A"},
      {"a label on a button passes the click up",
       {a, {"L", "A", "label", {10, 10, 50, 50}}},
       {120, 120},
       {120, 120},
       "A"},
      {"an inactive image does not shield",
       {a, {"H", "", "hidden", {0, 0, 400, 400}}},
       {150, 150},
       {150, 150},
       "A"},
      {"a locked button in front swallows",
       {a, {"K", "", "locked", {100, 100, 200, 200}}},
       {150, 150},
       {150, 150},
       ""},
      {"up over another button is no click", {a, b}, {150, 150}, {350, 350}, ""},
      {"a later root is in front",
       {a, {"R", "@", "button", {100, 100, 200, 200}}},
       {150, 150},
       {150, 150},
       "R"},
      {"edges count", {a}, {100, 300}, {100, 300}, "A"},
      {"nothing there", {a}, {50, 50}, {50, 50}, ""},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestDriver driver("");
    Scene& scene = driver.engine().scene();
    Node& screen = scene.createNode("Screen");
    // Anchors at (0, 0) and (1, 1) with no offset or extra size stretch the node over the whole
    // screen.
    screen.layout() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    std::map<std::string, Node*> nodes;
    std::string clicked;
    for (const Piece& p : c.pieces) {
      const std::string parent = p.parent;
      Node& node = parent == "@"
                       ? scene.createNode(p.name)
                       : (parent.empty() ? screen : *nodes.at(parent)).createChild(p.name);
      // With anchors and pivot at the bottom-left corner, the position is the offset from the
      // parent's corner and the size is taken as it is.
      node.layout() = {{0, 0}, {0, 0}, {0, 0}, {p.rect.x, p.rect.y}, {p.rect.width, p.rect.height}};
      nodes[p.name] = &node;
      const std::string kind = p.kind;
      if (kind == "button" || kind == "locked") {
        Button& button = node.addComponent<Button>();
        button.setInteractable(kind == "button");
        // A locked button gets a listener too, so a click that wrongly reached it would show.
        // Names are appended, so a second call would show as well.
        button.addListener([&clicked, name = std::string(p.name)] { clicked += name; });
      } else if (kind == "image" || kind == "hidden") {
        node.addComponent<Image>();
        node.setActive(kind == "image");
      } else {
        // The two kinds of text differ only here: a label stops the pointer, a plain text is
        // passed over.
        node.addComponent<Text>().setRaycastTarget(kind == "label");
      }
    }
    // Press and release arrive in the same frame and still have to be handled one after the other.
    driver.inject(InputEvent::pointerDown(c.down));
    driver.inject(InputEvent::pointerUp(c.up));
    driver.step();
    EXPECT_EQ(clicked, c.clicked);
  }
}

TEST(Pointer, AThrowingListenerIsLoggedAndTheNextOneRuns) {
  TestDriver driver("");
  Node& node = driver.engine().scene().createNode("Ok");
  node.layout().mSizeDelta = {100, 100};
  Button& button = node.addComponent<Button>();
  int calls = 0;
  // The exception must not leave the click: the second listener still runs, and the log names the
  // failed one by its index, counted from 0, with the control, the node and the exception's text.
  button.addListener([] { throw std::runtime_error("no such key"); });
  button.addListener([&] { ++calls; });
  driver.click("Ok");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(driver.log().contains("click listener 0 of Button on \"Ok\" threw: no such key"));
}

}  // namespace
}  // namespace tl::engine
