/*
 * Checks how view items become lines of terminal text and how colours become terminal colour
 * numbers. The layout tests fill a View by hand with items carrying a key, row, column, sheet or
 * panel, pass it to layoutLines with a width in columns, and compare the plain text of the lines.
 * Widths are counted in terminal columns, where a Chinese character takes two, so the fixture sets
 * up the locale before each test. The colour test needs no view and compares numbers directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <langinfo.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/RectLayout.h"
#include "engine/terminal/TerminalColors.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"

namespace tl::engine {
namespace {

using ::testing::ElementsAre;

class TerminalText : public ::testing::Test {
 protected:
  // Runs for each test anew, so a test that follows the one changing LC_ALL sets up its locale
  // again.
  TerminalText() { setUpTerminalLocale(); }

  // Makes an item with a single white run. The rectangle, column and panel keep their defaults,
  // and tests that depend on position fill them in afterwards.
  static ViewItem item(std::string text, std::string key = "", int row = 0, int sheet = 0) {
    ViewItem i;
    i.mRuns = {{std::move(text), {1, 1, 1, 1}}};
    i.mKey = std::move(key);
    i.mRow = row;
    i.mSheet = sheet;
    return i;
  }
  static std::vector<std::string> texts(const std::vector<ScreenLine>& lines) {
    std::vector<std::string> out;
    for (const ScreenLine& line : lines) out.push_back(lineText(line));
    return out;
  }
};

TEST_F(TerminalText, WithoutAUtf8LocaleTheFallbackIsSetUp) {
  // The value is copied because setenv may invalidate the pointer from getenv. The pointer itself
  // is later tested against null, to tell an unset variable, which is unset again, from one that
  // was set to an empty text.
  const char* before = getenv("LC_ALL");
  const std::string saved = before ? before : "";
  setenv("LC_ALL", "C", 1);
  setUpTerminalLocale();
  EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
  EXPECT_EQ(columnWidth("中文ab"), 6) << "Chinese takes two columns";
  if (before)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST_F(TerminalText, LinesWrapByColumnsWithoutSplittingAWideCharacter) {
  View view;
  // "[1] " takes 4 of the 10 columns, which leaves room for three wide characters. The other two
  // go on the next line behind 4 spaces.
  view.mItems = {item("中文中文中", "1"), item("abc")};
  const auto lines = layoutLines(view, 10);
  EXPECT_THAT(texts(lines), ElementsAre("[1] 中文中", "    文中", "abc"))
      << "later lines are indented under the first";
  for (const ScreenLine& line : lines) EXPECT_LE(columnWidth(lineText(line)), 10);
  EXPECT_EQ(lines[0][0].mStyle, SegmentStyle::Key);
}

TEST_F(TerminalText, ColumnsStandSideBySideWhenThereIsRoom) {
  // A row of two columns (the second from the middle of the canvas), then a row, then a sheet.
  struct Case {
    const char* right;
    const char* rightKey;
    int columns;
    std::vector<std::string> row;
  };
  // At 30 columns the right item starts at column 15, the middle, and the 15 columns left hold
  // seven wide characters, with one column spare. At 20 the long text would get 10 columns, so it
  // goes below and fills a line exactly. The short pair needs 8 + 2 + 8 = 18 columns and stays on
  // one line.
  const Case cases[] = {
      {"一二三四五六七八九十",
       "",
       30,
       {"[1] 确定       一二三四五六七", std::string(15, ' ') + "八九十"}},
      {"一二三四五六七八九十", "", 20, {"[1] 确定", "一二三四五六七八九十"}},  // no room
      {"取消", "2", 20, {"[1] 确定  [2] 取消"}},  // no room, but one line for both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    View view;
    view.mItems = {item("确定", "1"), item(c.right, c.rightKey), item("后面", "", 1),
                   item("前面", "", 0, 1)};
    view.mItems[0].mRect = {0, 500, 400, 50};
    view.mItems[1].mRect = {kCanvasWidth / 2, 500, kCanvasWidth / 2, 50};
    view.mItems[1].mColumn = 1;
    std::vector<std::string> expected = c.row;
    // The empty entry stands for the divider between the two sheets, a row of dashes as wide as
    // the terminal.
    for (const char* line : {"后面", "", "前面"})
      expected.push_back(*line ? line : std::string(static_cast<size_t>(c.columns), '-'));
    EXPECT_EQ(texts(layoutLines(view, c.columns)), expected);
  }
}

TEST_F(TerminalText, PanelsStandAsColumnsOfTheirOwnRows) {
  // A title, then a band: attributes (a label and its number to a row), a story and its choice,
  // the buffs; the panels' rectangles span the canvas as on the in-run screen.
  auto placed = [](ViewItem i, Rect r, int column, int panel, int panelRow, int panelColumn) {
    // Every placed item shares row 1, which makes the panels one band below the title in row 0.
    // The panel row and column then order the items inside their own panel.
    i.mRect = r;
    i.mRow = 1;
    i.mColumn = column;
    i.mPanel = panel;
    i.mPanelRow = panelRow;
    i.mPanelColumn = panelColumn;
    return i;
  };
  View view;
  view.mItems = {item("标题"),
                 placed(item("体质"), {100, 800, 150, 50}, 0, 0, 0, 0),
                 placed(item("22"), {300, 800, 150, 50}, 0, 0, 0, 1),
                 placed(item("生命"), {100, 700, 150, 50}, 0, 0, 1, 0),
                 placed(item("40"), {300, 700, 150, 50}, 0, 0, 1, 1),
                 placed(item("河雾漫过石阶"), {600, 700, 700, 150}, 1, 1, 0, 0),
                 placed(item("选项", "1"), {600, 600, 300, 60}, 1, 1, 1, 0),
                 placed(item("增益"), {1400, 800, 400, 50}, 2, 2, 0, 0)};
  view.mItems[0].mRect = {100, 950, 600, 50};
  struct Case {
    int columns;
    std::vector<std::string> lines;
  };
  // At 60 columns the story starts at column 18 (8 for the label and number, 10 spaces) and the
  // buffs at 46. Lines pair up by panel row, so 生命 shares a line with the choice although their
  // rectangles differ in height.
  const Case cases[] = {
      {60,
       {"标题", "体质  22" + std::string(10, ' ') + "河雾漫过石阶" + std::string(16, ' ') + "增益",
        "生命  40" + std::string(10, ' ') + "[1] 选项"}},
      // Too narrow for columns: one panel after the other, each still a label and its number to
      // a line.
      {20, {"标题", "体质  22", "生命  40", "河雾漫过石阶", "[1] 选项", "增益"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    EXPECT_EQ(texts(layoutLines(view, c.columns)), c.lines);
  }
}

TEST_F(TerminalText, ColoursMapToTheNearestTerminalColour) {
  struct Case {
    Color color;
    int colors;
    int expected;
  };
  // In the 256-colour palette the cube is 16 + 36r + 6g + b with levels 0 to 5, so pure red is 16
  // + 180 = 196. #B8432F is nearest to levels 3, 1, 0, which gives 16 + 108 + 6 = 130. Greys start
  // at 232 with value 8 and rise by 10, so 244 is 128, or #808080.
  const Case cases[] = {
      {{1, 0, 0, 1}, 8, 1},                                          // red
      {{1, 0, 0, 1}, 16, 9},                                         // bright red
      {{1, 0, 0, 1}, 256, 196},                                      // the cube's red
      {{0x4A / 255.0f, 0xA3 / 255.0f, 0xDF / 255.0f, 1}, 8, 6},      // #4AA3DF: cyan of eight
      {{0xB8 / 255.0f, 0x43 / 255.0f, 0x2F / 255.0f, 1}, 256, 130},  // #B8432F
      {{0.5f, 0.5f, 0.5f, 1}, 256, 244},                             // #808080 among the greys
      {{0.5f, 0.5f, 0.5f, 1}, 16, 8},
      {{1, 1, 1, 1}, 256, 231},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.color.r << "," << c.color.g << "," << c.color.b << " of " << c.colors);
    EXPECT_EQ(nearestTerminalColor(c.color, c.colors), c.expected);
    EXPECT_EQ(terminalTextColor(c.color, c.colors), c.expected);
  }
  // This dark colour has a near match in the grey ramp, 235, yet terminalTextColor answers -1 for
  // it. The two functions agree on the colours in the table above and part here.
  EXPECT_EQ(nearestTerminalColor({0.17f, 0.15f, 0.13f, 1}, 256), 235);
  EXPECT_EQ(terminalTextColor({0.17f, 0.15f, 0.13f, 1}, 256), -1)
      << "ink-dark text is drawn in the terminal's own colour";
}

}  // namespace
}  // namespace tl::engine
