/*
 * Checks how text is split into lines, measured and placed within an area. Each case passes
 * coloured runs, a style and an area to layoutText and compares the returned block: its lines,
 * their offsets and its size. The expected widths rest on fixed metrics, so they can be worked out
 * by counting characters. Those metrics can be replaced for all later layouts, which the last test
 * does and then undoes.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

namespace tl::engine {
namespace {

// Font size 20 with the fixed metrics: ASCII 10 wide, Chinese 20 wide, lines 20 high.
constexpr int kSize = 20;
constexpr Color kWhite{1, 1, 1, 1};
// What "<color=red>" has to turn into.
constexpr Color kRedRun{1, 0, 0, 1};

// Joins the runs of each line, so a comparison looks only at where lines break and not at colours.
// A blank line gives an empty string.
std::vector<std::string> lineTexts(const TextBlock& block) {
  std::vector<std::string> out;
  for (const TextLine& line : block.mLines) {
    std::string text;
    for (const TextRun& run : line.mRuns) text += run.mText;
    out.push_back(text);
  }
  return out;
}

TEST(TextLayout, BreaksLines) {
  struct Case {
    const char* what;
    const char* text;
    bool wrap;
    float width;
    std::vector<std::string> lines;
    float widest;
  };
  // In "一二，三" two characters fill 40 of 50, but the comma may not start a line, so 二 moves down
  // with it. In "一「二」" the first three fit 60 exactly; the closing quote may not start a line and
  // the opening one may not end one, so the break moves back to before 「. "hello " would be 60
  // wide, but the space at the break is dropped and leaves 50.
  const Case cases[] = {
      {"one line", "abc", true, 100, {"abc"}, 30},
      {"Chinese is twice as wide", "你好abc", false, 0, {"你好abc"}, 70},
      {"Chinese breaks anywhere", "一二三四五", true, 50, {"一二", "三四", "五"}, 40},
      {"no line starts with a comma", "一二，三", true, 50, {"一", "二，", "三"}, 40},
      {"no line ends with an opening quote", "一「二」", true, 60, {"一", "「二」"}, 60},
      {"words break at spaces", "hello world", true, 60, {"hello", "world"}, 50},
      {"the space at a break goes", "ab cd", true, 20, {"ab", "cd"}, 20},
      {"a long word is cut", "abcdefgh", true, 30, {"abc", "def", "gh"}, 30},
      {"newlines always break", "ab\n\ncd", false, 0, {"ab", "", "cd"}, 20},
      {"without wrapping the width is free", "hello world", false, 60, {"hello world"}, 110},
      {"a glyph wider than the area still shows", "你", true, 5, {"你"}, 20},
      {"an empty text has no lines", "", true, 100, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextBlock block = layoutText({{c.text, kWhite}}, {kSize, 1, c.wrap}, {c.width, 100});
    EXPECT_EQ(lineTexts(block), c.lines);
    EXPECT_FLOAT_EQ(block.mSize.x, c.widest);
    // Line spacing is 1, so a line adds 20; the blank line counts, and an empty text is 0 high.
    EXPECT_FLOAT_EQ(block.mSize.y, 20.0f * static_cast<float>(c.lines.size()));
  }
}

TEST(TextLayout, LetterSpacingMovesEachLaterCharacterOfALine) {
  struct Case {
    const char* what;
    const char* text;
    float spacing;
    float width;  // of the area, wrapping on
    std::vector<std::string> lines;
    // Where each letter starts: 10 for the letter before plus the spacing, so 0, 14, 28 at a
    // spacing of 4.
    std::vector<std::vector<float>> charX;  // per line
    float widest;
  };
  // Three letters with spacing 4 take 10 + 4 + 10 + 4 + 10 = 38. At width 45 a fourth would end at
  // 52 and wraps; at width 38 three still fit exactly, because nothing is added after the last.
  const Case cases[] = {
      {"the second letter moves by the spacing", "ab", 4, 100, {"ab"}, {{0, 14}}, 24},
      {"one letter is left alone", "a", 4, 100, {"a"}, {{0}}, 10},
      {"letters can come closer", "abc", -2, 100, {"abc"}, {{0, 8, 16}}, 26},
      {"spaces at the end take no room", "ab  ", 4, 100, {"ab"}, {{0, 14}}, 24},
      {"each line starts again", "ab\ncd", 4, 100, {"ab", "cd"}, {{0, 14}, {0, 14}}, 24},
      {"wrapping counts the spacing", "abcd", 4, 45, {"abc", "d"}, {{0, 14, 28}, {0}}, 38},
      {"but none after the last letter",
       "abcdef",
       4,
       38,
       {"abc", "def"},
       {{0, 14, 28}, {0, 14, 28}},
       38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextStyle style{kSize, 1, true, Alignment::UpperLeft, c.spacing};
    const TextBlock block = layoutText({{c.text, kWhite}}, style, {c.width, 100});
    EXPECT_EQ(lineTexts(block), c.lines);
    std::vector<std::vector<float>> charX;
    for (const TextLine& line : block.mLines) charX.push_back(line.mCharX);
    // Compared exactly, which works because these positions are small whole numbers.
    EXPECT_EQ(charX, c.charX);
    EXPECT_FLOAT_EQ(block.mSize.x, c.widest);
  }
}

TEST(TextLayout, ColoursFollowTheirCharactersAcrossLines) {
  // Two characters fit in 40, so the break falls inside the red run: it is split, and its rest
  // shares the second line with the white character.
  const auto block =
      layoutText(parseRichText("<color=red>一二三</color>四", kWhite), {kSize, 1, true}, {40, 0});
  ASSERT_EQ(block.mLines.size(), 2u);
  EXPECT_EQ(block.mLines[0].mRuns, (std::vector<TextRun>{{"一二", kRedRun}}));
  EXPECT_EQ(block.mLines[1].mRuns, (std::vector<TextRun>{{"三", kRedRun}, {"四", kWhite}}));
}

TEST(TextLayout, AlignmentPlacesLinesInTheArea) {
  struct Case {
    Alignment alignment;
    Vector2 first, second;  // offsets of the lines "ab" (20 wide) and "abcd" (40 wide)
  };
  // Two lines of 30 make a block 60 high, which leaves 40 of the area: 20 above when centred, 40
  // when at the bottom. Across, 20 and 40 wide lines are placed one by one, so centred they start
  // at 40 and 30. Offsets count downwards from the top.
  const Case cases[] = {
      {Alignment::UpperLeft, {0, 0}, {0, 30}},
      {Alignment::MiddleCenter, {40, 20}, {30, 50}},
      {Alignment::LowerRight, {80, 40}, {60, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto block =
        layoutText({{"ab\nabcd", kWhite}}, {kSize, 1.5f, true, c.alignment}, {100, 100});
    ASSERT_EQ(block.mLines.size(), 2u);
    EXPECT_FLOAT_EQ(block.mLineHeight, 30);
    EXPECT_EQ(block.mLines[0].mOffset, c.first);
    EXPECT_EQ(block.mLines[1].mOffset, c.second);
  }
}

// Metrics a renderer would plug in: every character 7 wide, lines 9 high.
class MonoMetrics : public FontMetrics {
 public:
  // Ignores both character and size, so the result below cannot be mistaken for the default
  // metrics.
  float advance(char32_t, int) const override { return 7; }
  float lineHeight(int) const override { return 9; }
};

TEST(TextLayout, InstalledMetricsAreUsed) {
  MonoMetrics mono;
  const FontMetrics* previous = setFontMetrics(&mono);
  const auto block = layoutText({{"你好a", kWhite}}, {kSize, 1, false}, {});
  // Put back before the checks: the metrics are shared by later layouts, and `mono` is a local
  // that ends with this test.
  setFontMetrics(previous);
  // Three characters of 7 and one line of 9.
  EXPECT_EQ(block.mSize, (Vector2{21, 9}));
  // The same text with the former metrics, 20 + 20 + 10, shows that they are in use again.
  EXPECT_FLOAT_EQ(layoutText({{"你好a", kWhite}}, {kSize, 1, false}, {}).mSize.x, 50);
}

}  // namespace
}  // namespace tl::engine
