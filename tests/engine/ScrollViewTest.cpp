/*
 * Runs a scrolling log through the test driver and checks where its content ends up. The fixture
 * writes two templates, instantiates the log and lets tests append entries of a known height.
 * Layout has to catch up with added entries, so tests run a step or go through a call that updates
 * it before they measure. They then move the content by normalized position, wheel or drag and
 * read back its anchored y and the positions reported to the listener. The expected numbers all
 * follow from the 300 high view and the height of the entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/TestDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace tl::engine {
namespace {

// A 400 × 300 log in the middle of the canvas (x 760-1160, y 390-690); its content is a column
// anchored at the top that fits its height to its items.
constexpr const char* kLog = R"({
  "name": "Log", "sizeDelta": [400, 300],
  "components": [{"class": "ScrollView", "fields": {
      "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false}}],
  "children": [
    {"name": "Viewport", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "components": [{"class": "Mask"}],
     "children": [
       {"name": "Content", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "components": [
          {"class": "VerticalLayoutGroup", "fields": {"childForceExpandWidth": true}},
          {"class": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]}]}]
})";

// One entry of the log: a panel with a wrapped text and a choice button, laid out by its own
// group (as a dialog panel is).
constexpr const char* kEntry = R"({
  "name": "Entry",
  "components": [{"class": "VerticalLayoutGroup", "fields": {
      "padding": [10, 10, 10, 10], "spacing": 10, "childForceExpandWidth": true}}],
  "children": [
    {"name": "Story", "components": [{"class": "Text", "fields": {"fontSize": 20}}]},
    {"name": "Choice", "components": [
       {"class": "LayoutElement", "fields": {"preferredHeight": 40}}, {"class": "Button"}]}]
})";

class ScrollLog : public ::testing::Test {
 protected:
  // The driver already exists when the body runs, but both templates must be on disk before
  // anything is instantiated from them.
  ScrollLog() {
    testing::writeFile(mRoot / "Prefab/Log.json", kLog);
    testing::writeFile(mRoot / "Prefab/Entry.json", kEntry);
    mDriver.engine().instantiate("Prefab/Log");
    mView = &mDriver.control<ScrollView>("Log");
    // Only y is kept, since the log scrolls up and down only.
    mView->addListener([this](Vector2 p) { mMoves.push_back(p.y); });
  }
  // Adds an entry whose story takes `lines` lines of the 380 wide text (19 characters a line).
  Node& add(int lines) {
    // The new entry is already a child of the content when it is counted, so subtracting 1 numbers
    // the entries from 0. Tests find them by these names, such as "Entry0" for the first.
    Node* content = mDriver.find("Log/Viewport/Content");
    Node* entry = mDriver.engine().instantiate("Prefab/Entry", content);
    entry->setName("Entry" + std::to_string(content->childCount() - 1));
    std::string story;
    // The story is 400 less two paddings of 10, so 380 wide, and 19 characters of 20 fill it
    // exactly. add(3) appends 57 characters, which wrap into three lines, 60 high.
    for (int i = 0; i < lines * 19; ++i) story += "字";
    entry->find("Story")->getComponent<Text>()->setText(story);
    return *entry;
  }
  float contentHeight() const { return mDriver.get("Log/Viewport/Content").screenRect().height; }
  // The content hangs from the top of the viewport, so 0 shows its start and a larger y moves it
  // up to reveal later entries.
  float contentY() const {
    return mDriver.get("Log/Viewport/Content").layout().mAnchoredPosition.y;
  }

  // Must stay declared before the driver, which is built from this folder.
  std::filesystem::path mRoot = testing::freshFolder("scroll_log");
  TestDriver mDriver{mRoot};
  ScrollView* mView = nullptr;
  std::vector<float> mMoves;
};

TEST_F(ScrollLog, NestedPanelsGrowTheContent) {
  add(1);  // 10 + 20 + 10 + 40 + 10 = 90 high
  add(3);  // 10 + 60 + 10 + 40 + 10 = 130 high
  mDriver.step();
  EXPECT_FLOAT_EQ(contentHeight(), 220);
  const Rect second = mDriver.get("Log/Viewport/Content/Entry1/Story").screenRect();
  // Screen y grows upwards and a rect starts at its lower edge: 690 is the top of the view, then
  // come the first entry (90), the padding (10) and the story's own height (60), which gives 530.
  // The x is 760 plus the padding.
  EXPECT_EQ(second, (Rect{770, 690 - 90 - 10 - 60, 380, 60}));
}

TEST_F(ScrollLog, NormalizedPositionsAndTheBottomOfAGrowingLog) {
  add(1);
  mDriver.step();
  EXPECT_FLOAT_EQ(mView->verticalNormalizedPosition(), 0) << "shorter than the view";
  mView->scrollToBottom();
  EXPECT_FLOAT_EQ(contentY(), 0) << "a short list stays at the top";
  // No step has run for these five, yet the loop below already expects the full 240 of hidden
  // height.
  for (int i = 0; i < 5; ++i) add(1);  // six entries: 540 high, 240 hidden
  struct Step {
    float set;
    float position;
    float contentY;
  };
  // Position 1 is the top and 0 the bottom, so y is (1 - position) × 240: 0.25 gives 180. The
  // values 7 and -1 are clamped to the ends.
  const Step steps[] = {{1, 1, 0}, {0, 0, 240}, {0.25f, 0.25f, 180}, {7, 1, 0}, {-1, 0, 240}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.set);
    mView->setVerticalNormalizedPosition(s.set);
    EXPECT_NEAR(mView->verticalNormalizedPosition(), s.position, 1e-4);
    EXPECT_NEAR(contentY(), s.contentY, 1e-3);
  }
  // The entry is 10 + 40 + 10 + 40 + 10 = 110 high, so the content grows to 650 and 350 of it is
  // hidden.
  add(2);  // 110 more, not laid out yet
  mView->scrollToBottom();
  EXPECT_NEAR(contentY(), 350, 1e-3) << "the layout is brought up to date first";
  EXPECT_NEAR(mMoves.back(), 0, 1e-4);
  // Without limits the value 2 is taken as it is: (1 - 2) × 350 = -350, which pulls the content
  // below the top of the view.
  mView->mMovementType = MovementType::Unrestricted;
  mView->setVerticalNormalizedPosition(2);
  EXPECT_NEAR(contentY(), -350, 1e-3);
  mView->mMovementType = MovementType::Clamped;
  mDriver.step();
  EXPECT_NEAR(contentY(), 0, 1e-3) << "pulled back before rendering";
}

TEST_F(ScrollLog, WheelAndDragMoveTheContentWithinItsEnds) {
  for (int i = 0; i < 6; ++i) add(1);  // 540 high
  mDriver.step();
  // Drops moves reported during the setup, so that an empty list below speaks for the wheel alone.
  mMoves.clear();
  mDriver.scroll("Log", {0, 1});
  EXPECT_TRUE(mMoves.empty()) << "at the top the wheel cannot go further up";
  // Two notches down move the content by 80, so a notch is worth 40.
  mDriver.scroll("Log", {0, -2});
  EXPECT_NEAR(contentY(), 80, 1e-3);
  // With the horizontal axis off, the sideways amount scrolls vertically: 80 + 3 × 40 = 200.
  mDriver.scroll("Log", {3, 0});  // a sideways wheel on an up-and-down list
  EXPECT_NEAR(contentY(), 200, 1e-3);
  // 200 + 100 would be 300, but only 240 is hidden.
  mDriver.drag("Log", {0, 100});  // the content follows the pointer, up to its end
  EXPECT_NEAR(contentY(), 240, 1e-3);
  mDriver.drag("Log", {50, -60});
  EXPECT_NEAR(contentY(), 180, 1e-3);
  EXPECT_FLOAT_EQ(mDriver.get("Log/Viewport/Content").layout().mAnchoredPosition.x, 0)
      << "the horizontal axis is off";
  // 180 of 240 is scrolled away, so the normalized position is 1 - 180 / 240 = 0.25.
  EXPECT_NEAR(mMoves.back(), 0.25f, 1e-4);
}

TEST_F(ScrollLog, ThePointerReachesOnlyWhatTheViewShows) {
  for (int i = 0; i < 6; ++i) add(1);
  mDriver.step();
  int clicks = 0;
  mDriver.control<Button>("Log/Viewport/Content/Entry0/Choice").addListener([&] { ++clicks; });
  mDriver.click("Log/Viewport/Content/Entry0/Choice");
  EXPECT_EQ(clicks, 1);
  // The content moves up by 240, which takes the first button from y 610-650 to 850-890, above the
  // view's top edge at 690.
  mView->scrollToBottom();
  EXPECT_THROW(mDriver.click("Log/Viewport/Content/Entry0/Choice"), TestDriverError)
      << "scrolled out of the view, it cannot be pressed";
  const Node* hit =
      hitTest(mDriver.engine().scene(),
              mDriver.get("Log/Viewport/Content/Entry0/Choice").screenRect().center());
  EXPECT_EQ(hit, nullptr);
  // The last entry is fully in view at the bottom, so this click must go through without throwing.
  mDriver.click("Log/Viewport/Content/Entry5/Choice");

  // Dragging a list by its button scrolls it and does not press the button.
  int lastClicks = 0;
  mDriver.control<Button>("Log/Viewport/Content/Entry4/Choice").addListener([&] { ++lastClicks; });
  const Vector2 from = mDriver.get("Log/Viewport/Content/Entry4/Choice").screenRect().center();
  mDriver.inject(InputEvent::pointerDown(from));
  // The pointer moves 90 down and stays inside the view, so the content goes from 240 back to 150.
  mDriver.inject(InputEvent::pointerMove({from.x, from.y - 90}));
  mDriver.inject(InputEvent::pointerUp({from.x, from.y - 90}));
  mDriver.step();
  EXPECT_EQ(lastClicks, 0);
  EXPECT_NEAR(contentY(), 150, 1e-3);

  // A control in front of the view takes the press.
  Node& cover = mDriver.engine().scene().createNode("Cover");
  // As large as the canvas, so it lies over the whole log.
  cover.layout().mSizeDelta = {1920, 1080};
  int covered = 0;
  cover.addComponent<Button>().addListener([&] { ++covered; });
  // With the content at 150 this button spans y 400-440, still inside the view, so it is the cover
  // that stops the click.
  EXPECT_THROW(mDriver.click("Log/Viewport/Content/Entry4/Choice"), TestDriverError);
  mDriver.click("Cover");
  EXPECT_EQ(covered, 1);
}

}  // namespace
}  // namespace tl::engine
