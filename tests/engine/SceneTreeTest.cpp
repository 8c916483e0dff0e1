/*
 * Checks the node tree: sibling order, moving between parents, lookup by path, active state,
 * layers and the rectangles that layouts produce. Each test builds its nodes in a fresh scene from
 * the fixture's driver and reads most results straight after the call, without a frame. Steps are
 * run only to carry out a destroy() between table cases. Refused operations are checked twice, by
 * the unchanged state and by the log.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/TestDriver.h"

namespace tl::engine {
namespace {

// Joins the names without a separator, so an order reads as one word, provided that each name is a
// single letter.
std::string childNames(const Node& node) {
  std::string out;
  for (size_t i = 0; i < node.childCount(); ++i) out += node.child(i)->name();
  return out;
}

class SceneTree : public ::testing::Test {
 protected:
  Scene& scene() { return mDriver.engine().scene(); }
  TestDriver mDriver{""};
};

TEST_F(SceneTree, SiblingOrderMoves) {
  struct Case {
    char node;
    int index;  // -1: setAsLastSibling, -2: setAsFirstSibling
    const char* expected;
  };
  // The index is the position after the move: a to 2 gives "bcad". Indexes out of range are
  // clamped, 99 to the end and -5 to the front; -5 also avoids the two values that stand for other
  // calls.
  const Case cases[] = {{'a', 2, "bcad"},  {'d', 0, "dabc"},  {'b', 99, "acdb"},
                        {'c', -5, "cabd"}, {'a', -1, "bcda"}, {'d', -2, "dabc"}};
  for (const Case& c : cases) {
    Node& parent = scene().createNode("P");
    for (const char* name : {"a", "b", "c", "d"}) parent.createChild(name);
    Node& moved = *parent.findChild(std::string(1, c.node));
    if (c.index == -1)
      moved.setAsLastSibling();
    else if (c.index == -2)
      moved.setAsFirstSibling();
    else
      moved.setSiblingIndex(c.index);
    EXPECT_EQ(childNames(parent), c.expected) << c.node << " to " << c.index;
    // With names of one letter, the place in the expected string is the sibling index.
    EXPECT_EQ(moved.siblingIndex(), static_cast<int>(std::string(c.expected).find(c.node)));
    // Each case needs a new parent in the order abcd, so the used one is removed first.
    parent.destroy();
    mDriver.step();
  }
}

TEST_F(SceneTree, SetParentPlacesAndRefusesCycles) {
  Node& from = scene().createNode("From");
  for (const char* name : {"a", "b", "c"}) from.createChild(name);
  Node& to = scene().createNode("To");
  to.createChild("x");

  // With true as second argument a node keeps its sibling index in the new parent: c had index 2,
  // but To has one child, so it lands at the end. Without it the node is appended, even when the
  // parent stays the same.
  EXPECT_TRUE(from.findChild("c")->setParent(&to, true));
  EXPECT_EQ(childNames(to), "xc") << "keepOrder clamps index 2 to the end";
  EXPECT_TRUE(from.findChild("a")->setParent(&to, true));
  EXPECT_EQ(childNames(to), "axc");
  EXPECT_TRUE(from.findChild("b")->setParent(&to));
  EXPECT_EQ(childNames(to), "axcb");
  EXPECT_TRUE(to.findChild("a")->setParent(&to, true));
  EXPECT_EQ(childNames(to), "axcb") << "same parent with keepOrder stays";
  EXPECT_TRUE(to.findChild("a")->setParent(&to));
  EXPECT_EQ(childNames(to), "xcba");
  EXPECT_EQ(childNames(from), "");

  Node& x = *to.findChild("x");
  EXPECT_TRUE(x.setParent(nullptr));
  EXPECT_EQ(x.parent(), nullptr);
  // From and To are roots 0 and 1, so a node that becomes a root is put after them.
  EXPECT_EQ(scene().root(2), &x);

  // A node can go neither below its own child nor below itself. The call returns false and leaves
  // the tree as it was.
  EXPECT_FALSE(to.setParent(to.findChild("c")));
  EXPECT_FALSE(to.setParent(&to));
  EXPECT_TRUE(mDriver.log().contains("cannot move below itself"));
  EXPECT_EQ(to.parent(), nullptr);
}

TEST_F(SceneTree, PathsAndLookups) {
  Node& ui = scene().createNode("UI");
  Node& middle = ui.createChild("Middle");
  Node& first = middle.createChild("Main");
  middle.createChild("Main");
  EXPECT_EQ(first.path(), "UI/Middle/Main");
  struct Case {
    const char* path;
    Node* expected;
  };
  // A scene path starts at a root and has to match name by name. An empty part, whether doubled or
  // trailing, matches nothing instead of being skipped.
  const Case cases[] = {{"UI/Middle/Main", &first},
                        {"UI", &ui},
                        {"UI/Middle", &middle},
                        {"UI/Missing", nullptr},
                        {"UI//Main", nullptr},
                        {"UI/Middle/", nullptr},
                        {"", nullptr},
                        {"Middle", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(scene().find(c.path), c.expected) << c.path;
  // Unlike the scene, a node answers the empty path with itself.
  EXPECT_EQ(ui.find(""), &ui);
  EXPECT_EQ(ui.find("Middle/Main"), &first) << "the first of two children of the same name";
}

TEST_F(SceneTree, ActiveInHierarchyAndLayers) {
  Node& top = scene().createNode("Top");
  Node& mid = top.createChild("Mid");
  Node& leaf = mid.createChild("Leaf");
  top.setActive(false);
  // A node's own flag is left alone when an ancestor is switched off; only the state in the
  // hierarchy changes.
  EXPECT_TRUE(leaf.activeSelf());
  EXPECT_FALSE(leaf.activeInHierarchy());
  top.setActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());

  leaf.setLayer(5);
  EXPECT_EQ(leaf.layerName(), "UI");
  leaf.setLayer(32);
  // The layer outside the range is refused and logged, and the 5 set before stays.
  EXPECT_EQ(leaf.layer(), 5);
  EXPECT_TRUE(mDriver.log().contains("layer 32 of \"Top/Mid/Leaf\" is outside 0-31"));
  setLayerName(9, "Actors");
  EXPECT_EQ(layerIndex("Actors"), 9);
  EXPECT_EQ(layerIndex("Nowhere"), -1);
}

// The fields are lower anchor, upper anchor, pivot, position and size delta, on a canvas of 1920 ×
// 1080. Where the anchors lie apart, the size delta is added to the span between them: inset by
// -20 and -40, a 100 × 100 parent gives 80 × 60. A parent's scale also enlarges the child, so 10 ×
// 10 at a doubled parent's corner covers 20 × 20 from (1060, 640).
TEST_F(SceneTree, LayoutRectanglesLandOnTheCanvas) {
  struct Case {
    const char* what;
    RectLayout parent;
    Vector3 parentScale;
    RectLayout child;
    Rect expected;
  };
  const RectLayout stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  const RectLayout centred100{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}};
  const Case cases[] = {
      {"stretched over the canvas", stretch, {1, 1, 1}, stretch, {0, 0, 1920, 1080}},
      {"centred and moved",
       stretch,
       {1, 1, 1},
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}},
       {870, 510, 200, 100}},
      {"top-left corner, pivot top-left",
       stretch,
       {1, 1, 1},
       {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 50}},
       {20, 1010, 300, 50}},
      {"inset from the parent's edges",
       centred100,
       {1, 1, 1},
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
       {920, 510, 80, 60}},
      {"stretched in a scaled parent", centred100, {2, 2, 1}, stretch, {860, 440, 200, 200}},
      {"corner of a scaled parent",
       centred100,
       {2, 2, 1},
       {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {10, 10}},
       {1060, 640, 20, 20}},
  };
  for (const Case& c : cases) {
    Node& parent = scene().createNode("P");
    parent.layout() = c.parent;
    parent.setLocalScale(c.parentScale);
    Node& child = parent.createChild("C");
    child.layout() = c.child;
    // Read without a step: the rectangle has to follow from the layouts and the scale as soon as
    // they are set.
    EXPECT_EQ(child.screenRect(), c.expected) << c.what;
    parent.destroy();
    mDriver.step();
  }
}

}  // namespace
}  // namespace tl::engine
