/*
 * Builds a small Tab group in an otherwise empty scene and checks how selection moves the focus
 * index, the two looks of a button, the panels and the callback. The fixture wires the Tab and
 * steps one frame, so each test begins with tab 0 selected and one call already noted. The tests
 * then call the selecting, unselecting and hiding methods directly, without input events, and read
 * the nodes' active flags straight afterwards. Those checks separate methods that change the look,
 * the panel, the focus or the callback from those that change just some of them.
 */
#include "ui/Tab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TestDriver.h"

namespace tl {
namespace {

// Three tabs, each with an unselected look (child 0) and a selected look (child 1), and three
// panels; the callback's calls are noted.
struct Tabs {
  // The members below are references into this driver's scene and are initialized in declaration
  // order, so the driver has to stay first.
  engine::TestDriver driver{std::filesystem::path(TL_TEST_DIR) / "Resources"};
  engine::Node& root = driver.engine().scene().createNode("Root");
  engine::Node& buttons = root.createChild("Buttons");
  engine::Node& panels = root.createChild("Panels");
  Tab& tab = root.addComponent<Tab>();
  std::vector<int> calls;

  Tabs() {
    for (int i = 0; i < 3; ++i) {
      engine::Node& button = buttons.createChild("Tab" + std::to_string(i));
      button.createChild("Off");
      button.createChild("On");
      panels.createChild("Panel" + std::to_string(i));
    }
    // Both parents and the callback must be set before the step, because the first frame already
    // selects tab 0 and reports it.
    tab.mTabParrent = &buttons;
    tab.mPanelParrent = &panels;
    tab.setCallBack([this](int i) { calls.push_back(i); });
    driver.step();
  }
  engine::Node& button(int i) { return *buttons.child(i); }
  // Both children are tested, so a button showing its two looks at once does not count as
  // selected.
  bool selectedLook(int i) {
    return button(i).child(1)->activeSelf() && !button(i).child(0)->activeSelf();
  }
  bool panelShown(int i) { return panels.child(i)->activeSelf(); }
};

TEST(Tab, TheFirstFrameSelectsTheFirstTab) {
  Tabs t;
  EXPECT_EQ(t.tab.mFocusIndex, 0);
  EXPECT_TRUE(t.selectedLook(0));
  EXPECT_TRUE(t.panelShown(0));
  EXPECT_EQ(t.calls, std::vector<int>{0});
}

TEST(Tab, SelectingMovesTheLookAndThePanelUnlessTheTabKeepsItsLook) {
  Tabs t;
  t.tab.doSelect(t.button(2));
  EXPECT_FALSE(t.selectedLook(0));
  EXPECT_FALSE(t.panelShown(0));
  EXPECT_TRUE(t.selectedLook(2));
  EXPECT_TRUE(t.panelShown(2));
  EXPECT_EQ(t.tab.mPreIndex, 0);
  EXPECT_EQ(t.calls, (std::vector<int>{0, 2}));

  // Button 1 is exempt from automatic unselecting, so its look and panel survive the later
  // selection of button 0.
  t.tab.mNotAutoUnSelect = {&t.button(1)};
  t.tab.doSelectOnly(t.button(1));
  t.tab.doSelect(t.button(0));
  EXPECT_TRUE(t.selectedLook(1));
  EXPECT_TRUE(t.panelShown(1));
  EXPECT_TRUE(t.selectedLook(0));
}

TEST(Tab, AChildTabTakesTheFocusWithoutShowingAnything) {
  Tabs t;
  // The focus moves to 1 and the old look goes off, yet panel 0 stays, button 1 gets no look and
  // no call is made. The callback comes with doInvoke, which passes the focus index.
  t.tab.doSelectChildTab(t.button(1));
  EXPECT_EQ(t.tab.mFocusIndex, 1);
  EXPECT_FALSE(t.selectedLook(0));
  EXPECT_TRUE(t.panelShown(0));
  EXPECT_FALSE(t.selectedLook(1));
  EXPECT_EQ(t.calls, std::vector<int>{0});
  t.tab.doInvoke();
  EXPECT_EQ(t.calls, (std::vector<int>{0, 1}));
}

TEST(Tab, PanelsAndNamedChildrenAreShownAndHiddenOnRequest) {
  Tabs t;
  t.tab.showPanel(1);
  EXPECT_FALSE(t.panelShown(0));
  EXPECT_TRUE(t.panelShown(1));
  t.tab.hideAllPanel();
  EXPECT_FALSE(t.panelShown(1));

  // Reselecting the focused tab leaves the focus where it was.
  t.tab.doSelect(t.button(0));
  // With the focus unchanged the call toggles the named child: shown to hidden here, and back to
  // shown on the next call.
  t.tab.changeChildTab("Panels");
  EXPECT_FALSE(t.panels.activeSelf());
  t.tab.changeChildTab("Panels");
  EXPECT_TRUE(t.panels.activeSelf());
  // Panels is active at this point, so a plain toggle would hide it; staying active shows that a
  // focus change from 0 to 1 takes the other path.
  t.tab.doSelect(t.button(1));
  t.tab.changeChildTab("Panels");
  EXPECT_TRUE(t.panels.activeSelf()) << "a changed focus shows the child";
}

TEST(Tab, UnselectingAllReachesIntoNestedGroups) {
  Tabs t;
  // Tab 2 holds a group of its own whose first child tab is selected at its first frame.
  engine::Node& inner = t.button(2).createChild("Inner");
  // Inner becomes child 2 of the button, behind its Off and On children, so the look indexes 0 and
  // 1 still hold.
  engine::Node& innerTab = inner.createChild("Sub");
  innerTab.createChild("Off");
  innerTab.createChild("On");
  Tab& nested = t.button(2).addComponent<Tab>();
  nested.mTabParrent = &inner;
  t.driver.step();
  ASSERT_TRUE(innerTab.child(1)->activeSelf());

  t.tab.unSelectAllChildTab(&t.button(1));
  EXPECT_FALSE(t.selectedLook(0));
  EXPECT_FALSE(innerTab.child(1)->activeSelf());

  t.tab.doSelect(t.button(1));
  t.tab.mNotAutoUnSelect = {&t.button(1)};
  // absUnSelectTab clears the look even though button 1 is listed in mNotAutoUnSelect.
  t.tab.absUnSelectTab(t.button(1));
  EXPECT_FALSE(t.selectedLook(1));

  t.tab.hideOtherChildTab(t.button(0));
  EXPECT_FALSE(t.button(2).activeSelf());
  EXPECT_TRUE(t.button(1).activeSelf());
}

}  // namespace
}  // namespace tl
