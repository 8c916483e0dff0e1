/*
 * Checks the node searches, child clearing, scene-actor walks and position helpers of
 * TransformTools on small trees built under an application driver. Each test makes its own driver,
 * so nodes and log lines start fresh. Effects are read back from the nodes, the driver's log and
 * the static run list of BaseActorMgr. Removal shows in two stages: child counts and live flags
 * change at once, while destroyed nodes are gone from lookups after the next driver step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/TransformTools.h"

namespace tl {
namespace {

using engine::Node;

// root: a (x, b (y)), x, off (inactive: z)
struct Tree {
  // Members are initialised in declaration order and each reference is bound by calling
  // createChild on a member above it, so the driver comes first and a parent precedes its
  // children.
  testing::AppDriver driver;
  Node& root = driver.appNode().createChild("root");
  Node& a = root.createChild("a");
  Node& ax = a.createChild("x");
  Node& ab = a.createChild("b");
  Node& aby = ab.createChild("y");
  Node& x = root.createChild("x");
  Node& off = root.createChild("off");
  Node& offz = off.createChild("z");
  Tree() {
    off.setActive(false);
    driver.log().clear();  // the start-up's own lines
  }
};

TEST(TransformTools, NameSearchesLookAtDirectChildrenBeforeGoingDeeper) {
  Tree t;
  struct Case {
    std::string name;
    bool loop;
    Node* expected;
  };
  // The name is compared whole, so "a/x" finds nothing. Of the two nodes called x, the one
  // directly under root wins although a comes first. The flag loop opens the deeper levels,
  // including those below the inactive off.
  const std::vector<Case> cases = {
      {"x", true, &t.x},     {"x", false, &t.x},     {"y", true, &t.aby},
      {"y", false, nullptr}, {"a/x", true, nullptr}, {"z", true, &t.offz},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransformTools::findChild(t.root, c.name, c.loop), c.expected)
        << c.name << " loop " << c.loop;
  EXPECT_TRUE(t.driver.log().entries().empty()) << "no root named: misses are silent";
  TransformTools::findChild(t.root, "nope", true, &t.root);
  EXPECT_TRUE(t.driver.log().contains("BaseTools.findChild 结果为 null! root 目标对象:nope"));
}

TEST(TransformTools, PathSearchesTakeAPathThenTryEachChild) {
  Tree t;
  EXPECT_EQ(TransformTools::FindInChild(t.root, "a/b/y", false), &t.aby);
  EXPECT_EQ(TransformTools::FindInChild(t.root, "b/y", false), nullptr);
  // b is no child of root, so "b/y" fails from there; with the flag set the children are tried as
  // starting points, and a leads to y.
  EXPECT_EQ(TransformTools::FindInChild(t.root, "b/y", true), &t.aby);
  EXPECT_EQ(TransformTools::Find<BaseObj>(t.root, "a/b"), nullptr);
  BaseObj& obj = t.ab.addComponent<BaseObj>();
  EXPECT_EQ(TransformTools::FindInChildComponent<BaseObj>(t.root, "b", true), &obj);
  EXPECT_EQ(TransformTools::findChildren<BaseObj>(t.root), std::vector<BaseObj*>{&obj});
}

TEST(TransformTools, ClearChildrenEmptiesTheNodeAtOnce) {
  for (const bool destroy : {true, false}) {
    testing::AppDriver driver;
    Node& parent = driver.appNode().createChild("parent");
    for (int i = 0; i < 5; ++i) parent.createChild("plain" + std::to_string(i));
    BaseObj& obj = parent.createChild("obj").addComponent<BaseObj>();
    TransformTools::ClearChildren(parent, destroy);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(obj.mLiveType, destroy ? LIVE_TYPE::Destroy : LIVE_TYPE::SLEEP);
    driver.step();
    // Without destroy the nodes are only detached and put to sleep, so plain0 can still be found
    // after the step.
    EXPECT_EQ(driver.find("plain0") == nullptr, destroy);
  }
}

TEST(TransformTools, SceneObjectsBelowANodeAreUsedDestroyedOrTakenOutOfTheRunLists) {
  Tree t;
  std::vector<std::string> journal;
  auto& outer = t.a.addComponent<testing::ProbeActor>();
  auto& inner = t.ab.addComponent<testing::ProbeActor>();
  auto& hidden = t.offz.addComponent<testing::ProbeActor>();
  auto& skipped = t.x.addComponent<testing::ProbeActor>();
  for (auto* p : {&outer, &inner, &hidden, &skipped}) p->mJournal = &journal;

  TransformTools::initSceneActor(t.root, &t.x);
  EXPECT_TRUE(outer.isLive());
  EXPECT_TRUE(inner.isLive());
  EXPECT_FALSE(hidden.isLive()) << "inactive nodes are left alone";
  EXPECT_FALSE(skipped.isLive()) << "the excepted node";
  EXPECT_EQ(BaseActorMgr::mRunActorList.size(), 2u);
  EXPECT_EQ(BaseActorMgr::mRunActorList.front().get(), &inner) << "children first";

  TransformTools::removeSceneActorFromRunList(t.root);
  EXPECT_TRUE(BaseActorMgr::mRunActorList.empty());

  TransformTools::destroySceneActor(t.a, false, true);
  EXPECT_TRUE(outer.IsDestroyed());
  EXPECT_TRUE(inner.IsDestroyed());
  t.driver.step();
  EXPECT_EQ(t.root.find("a"), nullptr) << "a node with a scene object goes even without delSelf";
  EXPECT_NE(t.root.find("x"), nullptr);
}

TEST(TransformTools, PositionsAlongANodesAxesComposeItsParentsPlacement) {
  testing::AppDriver driver;
  Node& parent = driver.appNode().createChild("parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalScale({2, 2, 2});
  Node& child = parent.createChild("child");
  child.setLocalPosition({1, 1, 0});
  // The parent's scale applies before its position: 10 + 2 * 1 = 12 on x, 2 * 1 = 2 on y.
  EXPECT_EQ(TransformTools::getWorldPosition(child), (engine::Vector3{12, 2, 0}));
  // The offset is added in world units, not scaled by the parent: 12 + 1, 2 + 0, 0 + 3.
  EXPECT_EQ(TransformTools::GetForwardDisPos(child, {1, 0, 3}, false), (engine::Vector3{13, 2, 3}));
  EXPECT_EQ(child.localPosition(), (engine::Vector3{1, 1, 0}));
  // The child moves to world (13, 2, 3), stored as its local equivalent: (13 - 10) / 2 = 1.5, 2 /
  // 2 = 1, 3 / 2 = 1.5.
  TransformTools::GetForwardDisPos(child, {1, 0, 3}, true);
  EXPECT_EQ(child.localPosition(), (engine::Vector3{1.5f, 1, 1.5f}));
}

}  // namespace
}  // namespace tl
