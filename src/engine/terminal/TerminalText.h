// Measuring text in terminal columns. A terminal shows each character in one column or, for wide
// characters (Chinese, full-width forms), two; the C library's wcwidth says which, but only under
// a UTF-8 locale, so the terminal front end sets one up before it measures or draws anything.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/TextLayout.h"

namespace tl::engine {

// Takes the character-type locale from the environment (LC_ALL, LC_CTYPE, LANG); when that gives
// none or one that is not UTF-8 ("C", nothing set), C.UTF-8. Returns the locale now in use.
std::string setUpTerminalLocale();

// The columns a code point takes: 1 or 2, 0 for one that takes no room or cannot be shown.
int columnWidth(char32_t codePoint);
// The columns of a UTF-8 text (a malformed byte takes none).
int columnWidth(std::string_view utf8);

// Metrics in columns and lines, so the engine's line breaking wraps text for a terminal: a
// character advances by its columns whatever the font size, a line is one high.
class TerminalFontMetrics : public FontMetrics {
 public:
  float advance(char32_t codePoint, int fontSize) const override;
  float lineHeight(int fontSize) const override;
};

}  // namespace tl::engine
