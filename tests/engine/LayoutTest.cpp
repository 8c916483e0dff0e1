#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/TestDriver.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace tl::engine {
namespace {

// A rectangle measured from the group's top-left corner, y down.
Rect fromTopLeft(const Node& child, const Node& group) {
  // screenRect() has y pointing up, so a rectangle's top is y + height. The distance down from the
  // group is the group's top minus the child's top.
  const Rect c = child.screenRect();
  const Rect g = group.screenRect();
  return {c.x - g.x, g.y + g.height - (c.y + c.height), c.width, c.height};
}

// The tolerance lets the tables hold rounded thirds such as 88.333.
void expectNear(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
  EXPECT_NEAR(a.width, b.width, 0.01f);
  EXPECT_NEAR(a.height, b.height, 0.01f);
}

LayoutElement& prefer(Node& node, float width, float height) {
  auto& e = node.addComponent<LayoutElement>();
  e.mPreferredWidth = width;
  e.mPreferredHeight = height;
  return e;
}

struct LayoutGroupCase {
  const char* what;
  bool vertical;
  Alignment alignment;
  bool control;  // both axes
  bool expand;   // both axes
  Rect a, b;     // where the two children end up
};

// The padding leaves an area of 270 × 330. Centred, the column is 50 + 5 + 80 = 135 high, so 195
// is free and A starts at 30 + 97.5 = 127.5. With expansion each child gets half of that 195, so A
// is 147.5 high. In the narrow row 265 is left for widths that would like 300, so each child gets
// 265/300 of its preference: 88.333 and 176.667.
TEST(LayoutGroups, PlaceChildrenByPaddingSpacingAlignmentAndExpansion) {
  // A 300 × 400 group, padding left 10, right 20, top 30, bottom 40, spacing 5. Child A prefers
  // 100 × 50 and is 60 × 20 itself, B prefers 200 × 80 and is 70 × 30.
  // clang-format off
  const LayoutGroupCase cases[] = {
      {"vertical, upper left", true, Alignment::UpperLeft, true, false,
       {10, 30, 100, 50}, {10, 85, 200, 80}},
      {"vertical, middle center", true, Alignment::MiddleCenter, true, false,
       {95, 127.5f, 100, 50}, {45, 182.5f, 200, 80}},
      {"vertical, force expand", true, Alignment::UpperLeft, true, true,
       {10, 30, 270, 147.5f}, {10, 182.5f, 270, 177.5f}},
      {"vertical, children keep their sizes", true, Alignment::UpperRight, false, false,
       {220, 30, 60, 20}, {210, 55, 70, 30}},
      {"horizontal, too narrow: between minimum and preferred", false, Alignment::UpperLeft,
       true, false, {10, 30, 88.333f, 50}, {103.333f, 30, 176.667f, 80}},
      {"horizontal, lower right, own sizes", false, Alignment::LowerRight, false, false,
       {145, 340, 60, 20}, {210, 330, 70, 30}},
  };
  // clang-format on
  for (const LayoutGroupCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestDriver driver("");
    Node& group = driver.engine().scene().createNode("Group");
    group.layout().mSizeDelta = {300, 400};
    // The two group types are siblings, so the conditional needs one branch cast to the common
    // base before it can yield a single reference.
    LayoutGroup& g = c.vertical
                         ? static_cast<LayoutGroup&>(group.addComponent<VerticalLayoutGroup>())
                         : group.addComponent<HorizontalLayoutGroup>();
    g.mPadding = {10, 20, 30, 40};
    g.mSpacing = 5;
    g.mChildAlignment = c.alignment;
    g.mChildControlWidth = g.mChildControlHeight = c.control;
    g.mChildForceExpandWidth = g.mChildForceExpandHeight = c.expand;
    Node& a = group.createChild("A");
    a.layout().mSizeDelta = {60, 20};
    prefer(a, 100, 50);
    // These two stand between A and B on purpose: if either were counted, B would be pushed on by
    // at least one spacing, and by up to 500 more for the ignored one.
    group.createChild("Hidden").setActive(false);
    prefer(group.createChild("Ignored"), 500, 500).mIgnoreLayout = true;
    Node& b = group.createChild("B");
    b.layout().mSizeDelta = {70, 30};
    prefer(b, 200, 80);
    driver.step();
    expectNear(fromTopLeft(a, group), c.a);
    expectNear(fromTopLeft(b, group), c.b);
  }
}

// Axis 0 is the width and axis 1 the height; the three numbers are minimum, preferred and flexible
// size.
TEST(LayoutGroups, SizesComeFromTheStrongestSource) {
  TestDriver driver("");
  Node& node = driver.engine().scene().createNode("Label");
  // The width of 40 makes the 60 wide text wrap, which gives the height of two 20 high lines. The
  // preferred width stays the unwrapped 60.
  node.layout().mSizeDelta = {40, 0};
  Text& text = node.addComponent<Text>();
  text.setFontSize(20);
  text.setText("你好ab");  // 60 wide, two lines at 40
  EXPECT_EQ(nodeLayoutSizes(node, 0), (LayoutSizes{0, 60, 0}));
  EXPECT_EQ(nodeLayoutSizes(node, 1), (LayoutSizes{0, 40, 0}));
  LayoutElement& e = node.addComponent<LayoutElement>();
  // The preferred 25 lies below the minimum 30, so the result is raised to 30.
  e.mPreferredWidth = 25;
  e.mMinWidth = 30;
  e.mFlexibleHeight = 2;
  EXPECT_EQ(nodeLayoutSizes(node, 0), (LayoutSizes{30, 30, 0}))
      << "the element overrides what it gives; preferred is at least the minimum";
  EXPECT_EQ(nodeLayoutSizes(node, 1), (LayoutSizes{0, 40, 2})) << "what it does not give stays";
  // With the element still on, its 30 would hide the texts. Off, the two texts compete with widths
  // of 60 and 8 × 10 = 80.
  e.setEnabled(false);
  Text& second = node.addComponent<Text>();
  second.setFontSize(20);
  second.setText("abcdefgh");
  EXPECT_EQ(nodeLayoutSizes(node, 0).mPreferred, 80) << "equal priorities: the largest";
}

// A column list anchored at the top of the canvas that fits its height to its texts; the texts
// get the column's width and wrap in it.
class FittedColumn : public ::testing::Test {
 protected:
  FittedColumn() {
    // Anchors and pivot sit at the top centre, 100 below the canvas's upper edge. On a 1080 high
    // canvas the top is at 980, and a change of height moves only the bottom edge.
    mColumn.layout() = {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 0}};
    auto& group = mColumn.addComponent<VerticalLayoutGroup>();
    group.mSpacing = 10;
    group.mChildForceExpandWidth = true;
    mColumn.addComponent<ContentSizeFitter>().mVerticalFit = FitMode::PreferredSize;
  }
  Text& add(const std::string& name, const std::string& content) {
    Text& text = mColumn.createChild(name).addComponent<Text>();
    text.setFontSize(20);
    text.setText(content);
    return text;
  }
  float top() const { return mColumn.screenRect().y + mColumn.screenRect().height; }

  // Must be declared before mColumn, whose initialiser already creates a node in this driver's
  // scene.
  TestDriver mDriver{""};
  Node& mColumn = mDriver.engine().scene().createNode("Column");
};

TEST_F(FittedColumn, GrowsWithItsContentFromItsTop) {
  // 12 × 20 = 240 is more than the column's 200, hence two lines and a height of 40.
  add("First", "一二三四五六七八九十一二");  // 12 characters: two lines in 200
  mDriver.step();
  EXPECT_FLOAT_EQ(mColumn.screenRect().height, 40);
  EXPECT_FLOAT_EQ(top(), 980);
  EXPECT_FLOAT_EQ(mColumn.find("First")->screenRect().width, 200);
  Text& second = add("Second", "短句");
  mDriver.step();
  // 40 for the first text, 10 spacing and 20 for the second, which therefore starts 50 below the
  // top.
  EXPECT_FLOAT_EQ(mColumn.screenRect().height, 70);
  EXPECT_FLOAT_EQ(top(), 980) << "it grows away from its pivot";
  expectNear(fromTopLeft(*mColumn.find("Second"), mColumn), {0, 50, 200, 20});
  second.setText(std::string(30, 'a'));  // 300 wide: two lines
  mDriver.step();
  EXPECT_FLOAT_EQ(mColumn.screenRect().height, 90);
}

TEST_F(FittedColumn, NoticesChildrenMovedHiddenOrAddedAndRebuildsOnRequest) {
  add("A", "甲");
  add("B", "乙乙");
  mDriver.step();
  // Reads the order from the positions on screen, not from the sibling list, so it shows whether
  // the layout ran again.
  auto order = [&] {
    const float a = fromTopLeft(*mColumn.find("A"), mColumn).y;
    const float b = fromTopLeft(*mColumn.find("B"), mColumn).y;
    return a < b ? std::string("AB") : std::string("BA");
  };
  EXPECT_EQ(order(), "AB");
  mColumn.find("B")->setAsFirstSibling();
  mDriver.step();
  EXPECT_EQ(order(), "BA") << "a reordering is noticed";
  mColumn.find("A")->setActive(false);
  mDriver.step();
  // Only B's single line counts; the hidden child takes its spacing with it.
  EXPECT_FLOAT_EQ(mColumn.screenRect().height, 20) << "a hidden child is noticed";
  Node& plain = mColumn.createChild("Plain");
  mDriver.step();
  EXPECT_FLOAT_EQ(mColumn.screenRect().height, 30) << "an empty child counts as 0 high, spaced";
  prefer(plain, -1, 50);
  // No step in between: the new height of 20 + 10 + 50 has to be there as soon as the call
  // returns.
  rebuildLayout(mColumn);
  EXPECT_FLOAT_EQ(mColumn.screenRect().height, 80) << "rebuilt at once on request";
}

}  // namespace
}  // namespace tl::engine
