// UTF-8 helpers for the controls: texts arrive as UTF-8 (templates, tables, the platform's text
// input), and editing, wrapping and measuring work on code points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tl::engine {

// The code point that starts at `pos`, moving `pos` past it. A malformed or cut-short sequence,
// an overlong form or a surrogate gives nothing and moves `pos` by one byte.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t codePoint);
// The number of code points (a malformed byte counts as one).
size_t countCodePoints(std::string_view text);
// Removes the last code point (nothing for an empty text).
void removeLastCodePoint(std::string& text);
// Whether the code point takes two columns: East Asian wide and full-width forms (CJK ideographs,
// kana, Hangul, CJK punctuation, full-width Latin).
bool isWideCodePoint(char32_t codePoint);

}  // namespace tl::engine
