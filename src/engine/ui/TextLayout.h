// Breaking styled text into lines and measuring it, shared by layout (preferred sizes) and the
// renderers (where each line goes), so both agree.
//
// Sizes come from a FontMetrics. The default one is fixed and the same everywhere, so layout is
// deterministic without a font: a character advances half the font size, a wide character
// (isWideCodePoint: Chinese, full-width forms) the whole font size, a control character nothing;
// a line is one font size high. A renderer with a real font installs its own metrics.
//
// Lines: "\n" always ends a line. With wrapping on, a line also ends before the character that
// would make it wider than the area: at the last place where a break is allowed, or before that
// character when there is none. A break is allowed after a space, before a space, and before or
// after a wide character, except before closing punctuation ("，。、；：？！）》」』】" and the
// like) and after opening punctuation ("（《「『【"). Spaces at the end of a line and where a
// wrapped line begins are dropped. Each line takes lineHeight × lineSpacing; text that does not fit
// the area overflows it (masks clip it). An empty text has no lines.
//
// Letter spacing: every character of a line after its first begins that much further right than
// its own advance would put it (character n of a line, counting from 0, is n × spacing further
// right), so a line of one character is left alone. Line widths, and so wrapping and alignment,
// include the spacing.
#pragma once

#include <vector>

#include "engine/Vector2.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/RichText.h"

namespace tl::engine {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float advance(char32_t codePoint, int fontSize) const = 0;
  virtual float lineHeight(int fontSize) const = 0;
};

// The default metrics described above.
class FixedFontMetrics : public FontMetrics {
 public:
  float advance(char32_t codePoint, int fontSize) const override;
  float lineHeight(int fontSize) const override;
};

// The metrics in use: the fixed ones unless others were installed.
const FontMetrics& fontMetrics();
// Installs metrics (not owned; nullptr restores the fixed ones). Returns the previous ones.
const FontMetrics* setFontMetrics(const FontMetrics* metrics);

struct TextStyle {
  int mFontSize = 24;
  float mLineSpacing = 1;
  bool mWrap = true;
  Alignment mAlignment = Alignment::UpperLeft;
  float mLetterSpacing = 0;
};

struct TextLine {
  std::vector<TextRun> mRuns;
  // Where each character of the runs (in order) begins, from the line's left edge.
  std::vector<float> mCharX;
  float mWidth = 0;
  // The line's top-left corner from the area's top-left corner, y pointing down.
  Vector2 mOffset;
};

struct TextBlock {
  std::vector<TextLine> mLines;
  float mLineHeight = 0;  // the height each line takes (line spacing included)
  Vector2 mSize;          // the widest line and the height of all lines
};

// Lays the runs out in an area of the given size (its width limits wrapped lines; both place the
// lines by the style's alignment).
TextBlock layoutText(const std::vector<TextRun>& runs, const TextStyle& style, Vector2 area,
                     const FontMetrics& metrics = fontMetrics());

}  // namespace tl::engine
