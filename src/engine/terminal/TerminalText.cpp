/*
 * Measures text in terminal columns through wcwidth, whose answers depend on the process-wide
 * locale that setUpTerminalLocale chooses.
 */
#include "engine/terminal/TerminalText.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <cwchar>

#include "engine/ui/Utf8.h"

namespace tl::engine {

namespace {

bool isUtf8Codeset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::string setUpTerminalLocale() {
  const char* name = std::setlocale(LC_CTYPE, "");
  if (!name || !isUtf8Codeset()) name = std::setlocale(LC_CTYPE, "C.UTF-8");
  // A failed setlocale changes nothing, so this only asks for the locale still in force, which may
  // not be UTF-8.
  if (!name) name = std::setlocale(LC_CTYPE, nullptr);
  return name ? name : "";
}

int columnWidth(char32_t codePoint) {
  const int width = wcwidth(static_cast<wchar_t>(codePoint));
  // wcwidth gives -1 for unprintable characters, which would shrink a sum.
  return width < 0 ? 0 : width;
}

int columnWidth(std::string_view utf8) {
  int width = 0;
  // The loop has no step of its own: it relies on decodeUtf8 moving pos on.
  for (size_t pos = 0; pos < utf8.size();)
    if (const auto cp = decodeUtf8(utf8, pos)) width += columnWidth(*cp);
  return width;
}

float TerminalFontMetrics::advance(char32_t codePoint, int) const {
  return static_cast<float>(columnWidth(codePoint));
}

float TerminalFontMetrics::lineHeight(int) const {
  return 1;
}

}  // namespace tl::engine
