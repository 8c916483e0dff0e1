/*
 * Checks how a scene of interface nodes becomes a flat list of text items for a terminal: which
 * items appear, in what order, and under which keys. Each test places nodes by rectangle (x, y,
 * width, height, with y counted upward, so the largest y is read first) and then asks for the
 * view. shown() gives the items as strings, with the key and a colon in front where an item has
 * one. mView is read after it when rows, columns or sheets matter. TerminalPanels adds a
 * three-panel screen that its tests vary case by case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ui/Mask.h"
#include "terminal/TerminalTestSupport.h"

namespace tl::engine::testing {
namespace {

using ::testing::ElementsAre;

using TerminalView = TerminalScene;

TEST_F(TerminalView, ItemsGoInReadingOrderRowByRowAndColumnByColumn) {
  // Made out of order; "左上" and "右上", "确定" and "中间" share rows though their tops differ,
  // and the short texts beside the tall one share its row and a column.
  text("Second", "列二", {1000, 150, 300, 50});
  text("Right", "右上", {1200, 900, 300, 60});
  text("Middle", "中间", {600, 500, 300, 50});
  text("Tall", "长段", {100, 100, 600, 300});
  button("Ok", "确定", {100, 480, 200, 80});
  text("First", "列一", {1000, 300, 300, 50});
  text("Left", "左上", {100, 910, 300, 40});

  EXPECT_THAT(shown(), ElementsAre("左上", "右上", "1:确定", "中间", "长段", "列一", "列二"));
  std::vector<std::pair<int, int>> places;
  for (const ViewItem& item : mView.mItems) places.emplace_back(item.mRow, item.mColumn);
  // "左上" covers y 910 to 950 and "右上" 900 to 960, so both are in row 0. "长段" covers 100 to 400,
  // which takes in "列一" (300 to 350) and "列二" (150 to 200), so the three make row 2, the two short
  // ones stacked in column 1.
  EXPECT_THAT(places,
              ElementsAre(std::pair(0, 0), std::pair(0, 1), std::pair(1, 0), std::pair(1, 1),
                          std::pair(2, 0), std::pair(2, 1), std::pair(2, 1)));
}

TEST_F(TerminalView, WhatCannotBeSeenIsLeftOut) {
  text("Shown", "看得见", {100, 900, 400, 50});
  // Being switched off is tried at three levels: the node itself, a parent of an active node, and
  // the text component alone on an active node.
  text("Inactive", "停用的节点", {100, 800, 400, 50}).node().setActive(false);
  Node& parent = node("Parent", {100, 700, 400, 50});
  text("Child", "停用的上级", {0, 0, 400, 50}, &parent);
  parent.setActive(false);
  text("Disabled", "停用的文字", {100, 600, 400, 50}).setEnabled(false);
  text("Empty", "", {100, 500, 400, 50});
  text("Clear", "透明", {100, 400, 400, 50}).setColor({1, 1, 1, 0});
  text("Outside", "画布以外", {2000, 300, 400, 50});
  Node& viewport = node("Viewport", {100, 100, 400, 200});
  viewport.addComponent<Mask>();
  text("Inside", "框内", {0, 0, 400, 50}, &viewport);
  // A child's place is relative to its parent. At y 300 in a viewport 200 high this text starts
  // 100 above the top edge, so the mask hides all of it.
  text("Clipped", "框外", {0, 300, 400, 50}, &viewport);

  EXPECT_THAT(shown(), ElementsAre("看得见", "框内"));
}

TEST_F(TerminalView, AnOpaqueFullCanvasImageHidesTheSheetsBehindIt) {
  struct Case {
    float shieldAlpha;
    std::vector<std::string> shown;
    // Sheet of each item, in reading order. Only sheets that still show something are counted:
    // "前面" is on sheet 1 over the half-clear shield, but on sheet 0 once the opaque one hides what
    // is behind it.
    std::vector<int> sheets;
  };
  const Case cases[] = {
      {0.5f, {"后面", "按钮", "前面"}, {0, 0, 1}},
      {1, {"前面"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shieldAlpha);
    // Counting down keeps the remaining indexes valid while roots are being destroyed, and testing
    // i before using i - 1 keeps the unsigned index from wrapping on an empty scene.
    for (size_t i = scene().rootCount(); i > 0; --i) scene().root(i - 1)->destroy();
    mDriver.step();
    text("Back", "后面", {100, 900, 400, 50});
    button("Covered", "按钮", {860, 500, 200, 80});
    Node& shield = node("Shield", kFullCanvas);
    shield.addComponent<Image>().setColor({0, 0, 0, c.shieldAlpha});
    text("Front", "前面", {100, 100, 400, 50}, &shield);

    EXPECT_EQ(shown(), c.shown) << "the covered button has no key";
    std::vector<int> sheets;
    for (const ViewItem& item : mView.mItems) sheets.push_back(item.mSheet);
    EXPECT_EQ(sheets, c.sheets);
  }
}

TEST_F(TerminalView, KeysSkipTheKeysWindowsPollAndRunOut) {
  constexpr int kButtons = 36;
  // Buttons 20 high at steps of 25 leave a gap of 5, so each gets a row of its own and item i is
  // button i. The last of them, i = 35, sits at y 175, still above "停用" at 10.
  for (int i = 0; i < kButtons; ++i)
    button("B" + std::to_string(i), "b", {100, 1050 - 25.0f * static_cast<float>(i), 100, 20});
  button("Off", "停用", {100, 10, 100, 8}).setInteractable(false);

  // Ten digits and 24 letters, without a and d, make 34 keys. Of the 37 items, 34 and 35 are
  // therefore usable but have no key, and 36 is the button that cannot be pressed.
  const std::string expected = "1234567890bcefghijklmnopqrstuvwxyz";
  const View& v = view();
  ASSERT_EQ(v.mItems.size(), kButtons + 1u);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(v.mItems[i].mKey, std::string(1, expected[i])) << i;
  for (size_t i = expected.size(); i < v.mItems.size(); ++i) {
    EXPECT_EQ(v.mItems[i].mKey, "") << i;
    EXPECT_EQ(v.mItems[i].mUsable, i < kButtons) << i;
  }
}

TEST_F(TerminalView, AControlKeepsItsKeyAcrossFrames) {
  button("One", "一", {100, 900, 200, 80});
  Button& two = button("Two", "二", {100, 700, 200, 80});
  button("Three", "三", {100, 500, 200, 80});
  EXPECT_THAT(shown(), ElementsAre("1:一", "2:二", "3:三"));

  two.node().setActive(false);
  // Placed above the others, so it is read first even though its key is 2: keys do not follow
  // reading order once they have been handed out.
  button("New", "新", {100, 1000, 200, 60});
  EXPECT_THAT(shown(), ElementsAre("2:新", "1:一", "3:三")) << "the freed key goes to the new one";
  two.node().setActive(true);
  // The returning button finds its old key taken and gets 4, the next free one. The repeated check
  // shows that the keys also hold when nothing has changed.
  EXPECT_THAT(shown(), ElementsAre("2:新", "1:一", "4:二", "3:三"));
  EXPECT_THAT(shown(), ElementsAre("2:新", "1:一", "4:二", "3:三"));
}

// A screen of three panels side by side, as the in-run screen stands: the attributes drawn over the
// left backdrop, the story inside the middle one, the buffs over the right one. Made with the rows
// of the panels at mixed heights, so rows across the screen would mix them.
class TerminalPanels : public TerminalScene {
 protected:
  Node& backdrop(const std::string& name, Rect r, Node* parent = nullptr) {
    Node& n = node(name, r, parent);
    n.addComponent<Image>();
    return n;
  }
  void panels(Node* parent = nullptr) {
    mLeft = &backdrop("Left", {100, 100, 400, 800}, parent);
    text("Body", "体质", {150, 760, 150, 50}, parent);
    text("BodyNum", "22", {300, 760, 150, 50}, parent);
    text("Life", "生命", {150, 660, 150, 50}, parent);
    text("LifeNum", "40", {300, 660, 150, 50}, parent);
    mMiddle = &backdrop("Middle", {600, 100, 700, 800}, parent);
    // Middle starts at (600, 100), so "故事" covers y 650 to 850 on the screen. That spans all the
    // side texts, which lie between 660 and 840, while "选项" at 550 to 610 is below them. Read
    // across the screen this gives one row of four columns and then "选项", the order in kByRows.
    text("Story", "故事", {50, 550, 600, 200}, mMiddle);
    button("Choice", "选项", {50, 450, 300, 60}, mMiddle);
    mRight = &backdrop("Right", {1400, 100, 400, 800}, parent);
    text("Buffs", "增益", {1450, 790, 300, 50}, parent);
    text("Buff", "姜汤", {1450, 700, 300, 50}, parent);
  }
  // Leaves mLeft, mMiddle and mRight pointing at destroyed nodes, so a case has to call panels()
  // before it touches them.
  void clear() {
    for (size_t i = scene().rootCount(); i > 0; --i) scene().root(i - 1)->destroy();
    mDriver.step();
  }

  Node* mLeft = nullptr;
  Node* mMiddle = nullptr;
  Node* mRight = nullptr;
};

const std::vector<std::string> kByPanels{"体质", "22",     "生命", "40",
                                         "故事", "1:选项", "增益", "姜汤"};
// Rows across the screen: the labels in one column, their numbers in the next.
const std::vector<std::string> kByRows{"体质", "生命", "22",   "40",
                                       "故事", "增益", "姜汤", "1:选项"};

TEST_F(TerminalPanels, SideBySidePanelsReadPanelByPanel) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"three panels", [&] { panels(); }, kByPanels},
      {"a picture on a panel is a part of it",
       [&] {
         panels();
         backdrop("Head", {150, 830, 100, 60});
       },
       kByPanels},
      {"items above and below the band",
       [&] {
         panels();
         text("Title", "标题", {100, 950, 600, 50});
         text("Foot", "页脚", {100, 20, 600, 50});
       },
       {"标题", "体质", "22", "生命", "40", "故事", "1:选项", "增益", "姜汤", "页脚"}},
      {"panels above one another share a column",
       [&] {
         panels();
         // Right now covers y 520 to 900, still under both of its texts, and Below takes 100 to
         // 480 at the same x. The gap of 40 keeps the two from overlapping.
         mRight->layout().mSizeDelta.y = 380;
         mRight->layout().mAnchoredPosition.y = 520;
         backdrop("Below", {1400, 100, 400, 380});
         text("Bag", "行囊", {1450, 400, 300, 50});
       },
       {"体质", "22", "生命", "40", "故事", "1:选项", "增益", "姜汤", "行囊"}},
      {"backdrops that overlap are pictures",
       [&] {
         panels();
         // Left now reaches from x 100 to 700, which is 100 units into Middle.
         mLeft->layout().mSizeDelta.x = 600;
       },
       kByRows},
      {"a backdrop alone is a picture",
       [&] {
         panels();
         mMiddle->getComponent<Image>()->setEnabled(false);
         mRight->getComponent<Image>()->setEnabled(false);
       },
       kByRows},
      {"a transparent image is no backdrop",
       [&] {
         panels();
         for (Node* n : {mLeft, mMiddle, mRight}) n->getComponent<Image>()->setColor({1, 1, 1, 0});
       },
       kByRows},
      {"a backdrop that is a control is an item",
       [&] {
         panels();
         // Right becomes an item with the second key and, having no text of its own, is shown by
         // its node name. Left and Middle are still read one after the other as panels.
         mRight->addComponent<Button>();
       },
       {"体质", "22", "生命", "40", "故事", "1:选项", "2:Right", "增益", "姜汤"}},
      {"backdrops in a part of the screen are pictures",
       [&] {
         // Part starts at (0, 0), so everything keeps its place on the screen and only the parent
         // differs from the first case.
         panels(&node("Part", {0, 0, 1900, 1000}));
       },
       kByRows},
      {"panels of a sheet in front do not pair with those behind",
       [&] {
         panels();
         Node& shield = node("Shield", kFullCanvas);
         shield.addComponent<Image>().setColor({0, 0, 0, 0.5f});
         // Over the left and middle backdrops: were it on their sheet, they would be no panels.
         Node& shop = backdrop("Shop", {300, 150, 400, 700}, &shield);
         text("Goods", "商品", {50, 400, 200, 50}, &shop);
       },
       {"体质", "22", "生命", "40", "故事", "选项", "增益", "姜汤",
        "商品"}},  // the shield covers it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    c.make();
    EXPECT_EQ(shown(), c.shown);
  }
}

TEST_F(TerminalPanels, AnItemKnowsItsPanelAndItsPlaceInIt) {
  panels();
  text("Title", "标题", {100, 950, 600, 50});
  using Place = std::tuple<int, int, int, int, int>;  // row, column, panel, its row and column
  std::vector<Place> places;
  for (const ViewItem& item : view().mItems)
    places.emplace_back(item.mRow, item.mColumn, item.mPanel, item.mPanelRow, item.mPanelColumn);
  // The title stands outside the panels, hence panel -1. The whole band is a single screen row, 1,
  // in which the column equals the panel number, and rows and columns start again at 0 inside each
  // panel: "40" is row 1, column 1 of panel 0.
  EXPECT_THAT(places,
              ElementsAre(Place(0, 0, -1, 0, 0), Place(1, 0, 0, 0, 0), Place(1, 0, 0, 0, 1),
                          Place(1, 0, 0, 1, 0), Place(1, 0, 0, 1, 1), Place(1, 1, 1, 0, 0),
                          Place(1, 1, 1, 1, 0), Place(1, 2, 2, 0, 0), Place(1, 2, 2, 1, 0)));
}

}  // namespace
}  // namespace tl::engine::testing
