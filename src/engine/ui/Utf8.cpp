/*
 * Converts between UTF-8 bytes and code points and tells wide code points from narrow ones.
 * Decoding is strict and moves forward by at least one byte even on bad input, so a loop over a
 * text comes to its end. Encoding does not check its input: the caller passes a valid code point.
 */
#include "engine/ui/Utf8.h"

#include <array>
#include <utility>

namespace tl::engine {

// pos must be less than text.size(), as the lead byte is read without a check.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  size_t length = 0;
  char32_t cp = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xe0) == 0xc0) {
    // The lead byte gives the length and the top bits of the value; smallest is the lowest value
    // that needs this length.
    length = 2, cp = lead & 0x1f, smallest = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, cp = lead & 0x0f, smallest = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, cp = lead & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte without a lead, or a byte from 0xf8 up.
    ++pos;
    return std::nullopt;
  }
  if (pos + length > text.size()) {
    ++pos;
    return std::nullopt;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xc0) != 0x80) {
      // Skipping just the lead lets a valid character right after a broken sequence still be
      // decoded.
      ++pos;
      return std::nullopt;
    }
    // For the bytes C3 A9, cp starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
    cp = cp << 6 | (byte(pos + i) & 0x3f);
  }
  // C0 AF would decode to 0x2F, which is below 0x80 and so is rejected as overlong.
  if (cp < smallest || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
    ++pos;
    return std::nullopt;
  }
  pos += length;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    // U+4E2D becomes E4 B8 AD: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xe0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3f));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

size_t countCodePoints(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) decodeUtf8(text, pos);
  return count;
}

void removeLastCodePoint(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80) text.pop_back();
  // The loop has removed the continuation bytes, so this takes the lead byte or a plain ASCII
  // character.
  if (!text.empty()) text.pop_back();
}

// Line breaking and the fixed metrics both use this table, so changing a range moves break places
// as well as widths.
bool isWideCodePoint(char32_t cp) {
  static constexpr std::array<std::pair<char32_t, char32_t>, 11> kWide = {{
      {0x1100, 0x115f},    // Hangul Jamo initials
      {0x2e80, 0x303e},    // CJK radicals, ideographic description, CJK symbols and punctuation
      {0x3041, 0x33ff},    // kana, bopomofo, Hangul compatibility, CJK compatibility
      {0x3400, 0x4dbf},    // CJK extension A
      {0x4e00, 0xa4cf},    // CJK unified ideographs, Yi
      {0xac00, 0xd7a3},    // Hangul syllables
      {0xf900, 0xfaff},    // CJK compatibility ideographs
      {0xfe30, 0xfe4f},    // CJK compatibility forms
      {0xff00, 0xff60},    // full-width forms
      {0xffe0, 0xffe6},    // full-width signs
      {0x20000, 0x3fffd},  // CJK extensions B and later
  }};
  for (const auto& [first, last] : kWide)
    if (cp >= first && cp <= last) return true;
  return false;
}

}  // namespace tl::engine
