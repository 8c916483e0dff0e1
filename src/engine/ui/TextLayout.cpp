/*
 * Turns coloured runs into lines with positions. layoutText flattens the runs into glyph lists,
 * one per paragraph, and breakParagraph fills lines greedily from each list, cutting them out with
 * makeLine. Offsets come last, because vertical alignment needs the number of lines and horizontal
 * alignment needs each line's final width. A glyph keeps the index of its run, so a line cut from
 * anywhere in a paragraph gets its colours back.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Utf8.h"

namespace tl::engine {

namespace {

const FixedFontMetrics kFixedMetrics;
const FontMetrics* gMetrics = &kFixedMetrics;

struct Glyph {
  char32_t mCodePoint = 0;
  size_t mRun = 0;     // index into the runs laid out
  float mAdvance = 0;  // its own advance and the letter spacing after it
};

bool isOneOf(char32_t cp, std::u32string_view set) {
  return set.find(cp) != std::u32string_view::npos;
}

bool isClosingPunctuation(char32_t cp) {
  return isOneOf(cp, U"，。、；：？！）》」』】〉〕｝’”…—·,.;:?!)]}%");
}

bool isOpeningPunctuation(char32_t cp) {
  return isOneOf(cp, U"（《「『【〈〔｛‘“([{");
}

// Whether a wrapped line may end between `before` and `after`.
bool breakAllowed(char32_t before, char32_t after) {
  // The punctuation bans come first, so they overrule the wide-character and space rules below:
  // "好，" is not split although "好" is wide.
  if (isClosingPunctuation(after) || isOpeningPunctuation(before)) return false;
  return before == ' ' || after == ' ' || isWideCodePoint(before) || isWideCodePoint(after);
}

// The glyphs of each "\n"-separated line.
std::vector<std::vector<Glyph>> paragraphs(const std::vector<TextRun>& runs, const TextStyle& style,
                                           const FontMetrics& metrics) {
  std::vector<std::vector<Glyph>> out(1);
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].mText;
    for (size_t pos = 0; pos < text.size();) {
      // A malformed byte becomes the replacement character and still moves pos on, so the loop
      // ends on any input. Dropping "\r" below makes "\r\n" count as one line end.
      const auto cp = decodeUtf8(text, pos).value_or(U'\uFFFD');
      if (cp == '\n')
        out.emplace_back();
      else if (cp != '\r')
        out.back().push_back({cp, r, metrics.advance(cp, style.mFontSize) + style.mLetterSpacing});
    }
  }
  return out;
}

TextLine makeLine(const std::vector<Glyph>& glyphs, size_t begin, size_t end,
                  const std::vector<TextRun>& runs, float spacing) {
  while (end > begin && glyphs[end - 1].mCodePoint == ' ') --end;
  TextLine line;
  for (size_t i = begin; i < end; ++i) {
    const Glyph& g = glyphs[i];
    // At i == begin the empty mRuns decides the test, so glyphs[i - 1] is not read before the
    // line's start.
    if (line.mRuns.empty() || glyphs[i - 1].mRun != g.mRun)
      line.mRuns.push_back({{}, runs[g.mRun].mColor});
    appendUtf8(line.mRuns.back().mText, g.mCodePoint);
    line.mCharX.push_back(line.mWidth);
    line.mWidth += g.mAdvance;
  }
  // With three advances of 10 and spacing 2, the characters begin at 0, 12 and 24 and the width is
  // 36 - 2 = 34. An empty line must skip this or its width would go negative.
  if (end > begin) line.mWidth -= spacing;  // none after the last character
  return line;
}

void breakParagraph(const std::vector<Glyph>& glyphs, const std::vector<TextRun>& runs,
                    const TextStyle& style, float maxWidth, std::vector<TextLine>& lines) {
  const float spacing = style.mLetterSpacing;
  const size_t linesBefore = lines.size();
  size_t start = 0;
  float width = 0;  // of the glyphs from start up to i
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // The spacing after glyph i is left out, as it would be the last on the line. Requiring i >
    // start puts at least one glyph on a line even when the area is narrower than it. This repeats
    // because what is carried over after a break may still be too wide together with glyph i.
    while (style.mWrap && i > start && width + glyphs[i].mAdvance - spacing > maxWidth) {
      size_t at = i;
      while (at > start && !breakAllowed(glyphs[at - 1].mCodePoint, glyphs[at].mCodePoint)) --at;
      if (at == start) at = i;  // nowhere to break: cut the word
      lines.push_back(makeLine(glyphs, start, at, runs, spacing));
      // Skipping spaces can move start past i when glyph i is itself a space; the loop condition
      // then fails and the width stays 0.
      start = at;
      while (start < glyphs.size() && glyphs[start].mCodePoint == ' ') ++start;
      width = 0;
      for (size_t k = start; k < i; ++k) width += glyphs[k].mAdvance;
    }
    // Glyphs before start are spaces dropped at the break and must not count towards the new line.
    if (i >= start) width += glyphs[i].mAdvance;
  }
  // An empty paragraph still gives one line, so "a\n\nb" has three; a paragraph whose remainder
  // was only dropped spaces gets no extra one.
  if (start < glyphs.size() || lines.size() == linesBefore)
    lines.push_back(makeLine(glyphs, start, glyphs.size(), runs, spacing));
}

}  // namespace

float FixedFontMetrics::advance(char32_t codePoint, int fontSize) const {
  if (codePoint < 0x20 || codePoint == 0x7f) return 0;
  return static_cast<float>(fontSize) * (isWideCodePoint(codePoint) ? 1.0f : 0.5f);
}

float FixedFontMetrics::lineHeight(int fontSize) const {
  return static_cast<float>(fontSize);
}

const FontMetrics& fontMetrics() {
  return *gMetrics;
}

const FontMetrics* setFontMetrics(const FontMetrics* metrics) {
  const FontMetrics* previous = gMetrics;
  // gMetrics is never null, which lets fontMetrics dereference it unchecked.
  gMetrics = metrics ? metrics : &kFixedMetrics;
  return previous;
}

TextBlock layoutText(const std::vector<TextRun>& runs, const TextStyle& style, Vector2 area,
                     const FontMetrics& metrics) {
  TextBlock block;
  block.mLineHeight = metrics.lineHeight(style.mFontSize) * style.mLineSpacing;
  bool empty = true;
  for (const TextRun& run : runs) empty = empty && run.mText.empty();
  // The line height is already set here, even though there are no lines. A lone "\n" is not empty
  // and gives two lines.
  if (empty) return block;
  for (const auto& glyphs : paragraphs(runs, style, metrics))
    breakParagraph(glyphs, runs, style, area.x, block.mLines);
  for (const TextLine& line : block.mLines) block.mSize.x = std::max(block.mSize.x, line.mWidth);
  block.mSize.y = block.mLineHeight * static_cast<float>(block.mLines.size());
  // For an area 100 high, text 40 high and a fraction of 0.5, the first line starts at 30. Text
  // taller than the area makes the difference negative, so top can lie above the area.
  const float top = (area.y - block.mSize.y) * verticalFractionFromTop(style.mAlignment);
  for (size_t i = 0; i < block.mLines.size(); ++i) {
    TextLine& line = block.mLines[i];
    line.mOffset = {(area.x - line.mWidth) * horizontalFraction(style.mAlignment),
                    top + block.mLineHeight * static_cast<float>(i)};
  }
  return block;
}

}  // namespace tl::engine
