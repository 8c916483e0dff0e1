/*
 * Checks how text with colour tags is split into runs of one colour. parseRichText() gets a text
 * and the colour that holds outside tags, and the tables list the expected runs. Tags that are
 * malformed, unknown or without a partner stay in the text as ordinary characters. Stripping and
 * the parsing of a single colour value are checked on their own.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace tl::engine {
namespace {

constexpr Color kBaseColor{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRedText{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Takes channels from 0 to 255, as the hex digits of a tag give them; the 80 in #00ff0080 is 128.
Color rgba(float r, float g, float b, float a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(RichText, TagsBecomeColouredRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Neighbouring runs of equal colour are merged, so grey and gray give a single "ab". A closing
  // tag belongs to the innermost open one: in "red a blue b" it closes blue, and the red tag left
  // open becomes plain text in the base colour. A pair with nothing inside leaves no run.
  const Case cases[] = {
      {"", {}},
      {"普通的一句话", {{"普通的一句话", kBaseColor}}},
      {"<color=#3fbf5f>名字+3</color>", {{"名字+3", rgba(0x3f, 0xbf, 0x5f)}}},
      {"<color=#3FBF5F>大写</color>", {{"大写", rgba(0x3f, 0xbf, 0x5f)}}},
      {"生命<color=#00ff0080>+5</color>点",
       {{"生命", kBaseColor}, {"+5", rgba(0, 255, 0, 128)}, {"点", kBaseColor}}},
      {"<color=green>x20</color>", {{"x20", {0, 1, 0, 1}}}},
      {"<COLOR=Red>任意大小写</Color>", {{"任意大小写", kRedText}}},
      {"<color=grey>a</color><color=gray>b</color>", {{"ab", rgba(128, 128, 128)}}},
      {"<color=orange>橙</color>", {{"橙", rgba(255, 165, 0)}}},
      {"<color=red>外<color=blue>内</color>外</color>",
       {{"外", kRedText}, {"内", kBlue}, {"外", kRedText}}},
      {"<color=red>a</color><color=red>b</color>", {{"ab", kRedText}}},
      // Malformed input is shown as written.
      {"<color=nope>x</color>", {{"<color=nope>x</color>", kBaseColor}}},
      {"<color=red>没有结尾", {{"<color=red>没有结尾", kBaseColor}}},
      {"多余的</color>结尾", {{"多余的</color>结尾", kBaseColor}}},
      {"<color=red>a<color=blue>b</color>", {{"<color=red>a", kBaseColor}, {"b", kBlue}}},
      {"<b>粗</b>", {{"<b>粗</b>", kBaseColor}}},
      {"a < b > c", {{"a < b > c", kBaseColor}}},
      {"<color=red", {{"<color=red", kBaseColor}}},
      {"<color=red<color=blue>x</color>", {{"<color=red", kBaseColor}, {"x", kBlue}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", kBaseColor}}},
      {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", kBaseColor}}},
      {"<color=>x</color>", {{"<color=>x</color>", kBaseColor}}},
      {"<color=red></color>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseRichText(c.text, kBaseColor), c.runs);
  }
}

TEST(RichText, EveryCutOfATaggedTextParses) {
  // Texts cut anywhere (inside a tag, inside a UTF-8 sequence) still give well-formed runs.
  const std::string text = "前<color=red>红<color=#00ff00ff>绿</color>红</color>后";
  // Cuts at every byte, including the empty and the complete text.
  for (size_t n = 0; n <= text.size(); ++n) {
    SCOPED_TRACE(n);
    const auto runs = parseRichText(std::string_view(text).substr(0, n), kBaseColor);
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_FALSE(runs[i].mText.empty());
      // The first run has no neighbour before it, and i - 1 would wrap around for an unsigned 0.
      if (i > 0) {
        // Two neighbours of one colour would mean that a merge was missed, for example where an
        // unclosed tag turned back into text.
        EXPECT_FALSE(runs[i].mColor == runs[i - 1].mColor);
      }
    }
  }
}

TEST(RichText, StrippingKeepsWhatIsNotATag) {
  EXPECT_EQ(stripRichText("<color=#30ff00>+2</color>力量<i>"), "+2力量<i>");
  // Fully transparent black is a valid colour and must stay distinct from the empty result of an
  // unknown name.
  EXPECT_EQ(parseTagColor("#00000000"), (Color{0, 0, 0, 0}));
  EXPECT_FALSE(parseTagColor("rouge"));
}

}  // namespace
}  // namespace tl::engine
