/*
 * Turns colour-tagged text into runs in three passes: tokenize cuts the text into plain pieces and
 * possible tags, matchTags marks the tags that pair up, and parseRichText walks the tokens with a
 * stack of colours. Tags left unmatched are appended as ordinary text, so they stay visible.
 * Tokens are views into the caller's text, and characters are copied only when they reach a run.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tl::engine {

namespace {

struct NamedColor {
  std::string_view mName;
  Color mColor;
};

// Equals what parseTagColor computes for the hex pair 80, so "purple" and "#800080" give equal
// colours and their runs can merge.
constexpr float kHalf = 128.0f / 255.0f;

constexpr std::array<NamedColor, 12> kNamedColors = {{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 165.0f / 255.0f, 0, 1}},
    {"purple", {kHalf, 0, kHalf, 1}},
    {"grey", {kHalf, kHalf, kHalf, 1}},
    {"gray", {kHalf, kHalf, kHalf, 1}},
}};

// The unsigned char casts matter because UTF-8 bytes can be negative as char, which tolower does
// not accept.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A piece of the text: plain text, or a tag that may turn out to be unmatched.
struct Token {
  enum class Kind { Text, Open, Close } mKind = Kind::Text;
  std::string_view mSource;
  Color mColor;           // Open
  bool mMatched = false;  // Open and Close
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t plainStart = 0;
  auto flushPlain = [&](size_t end) {
    if (end > plainStart)
      tokens.push_back({Token::Kind::Text, text.substr(plainStart, end - plainStart), {}, false});
  };
  for (size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos)) {
    const std::string_view rest = text.substr(pos);
    Token tag;
    if (startsWithIgnoringCase(rest, kClose)) {
      tag = {Token::Kind::Close, rest.substr(0, kClose.size()), {}, false};
    } else if (startsWithIgnoringCase(rest, kOpen)) {
      // Stopping at "<" as well keeps a broken tag from swallowing the next one: in
      // "<color=<color=red>" the first "<" becomes plain text and the second opens red.
      const size_t end = rest.find_first_of("<>", kOpen.size());
      const auto color = end != std::string_view::npos && rest[end] == '>'
                             ? parseTagColor(rest.substr(kOpen.size(), end - kOpen.size()))
                             : std::nullopt;
      if (color) tag = {Token::Kind::Open, rest.substr(0, end + 1), *color, false};
    }
    // mKind still has its default here when neither branch found a valid tag.
    if (tag.mKind == Token::Kind::Text) {
      ++pos;  // a "<" that starts no tag is plain text
      continue;
    }
    flushPlain(pos);
    tokens.push_back(tag);
    pos += tag.mSource.size();
    plainStart = pos;
  }
  flushPlain(text.size());
  return tokens;
}

// Pairs every </color> with the nearest open tag before it; what stays unpaired is plain text.
void matchTags(std::vector<Token>& tokens) {
  // Points into tokens, which must not grow while this runs.
  std::vector<Token*> open;
  for (Token& t : tokens) {
    if (t.mKind == Token::Kind::Open) {
      open.push_back(&t);
    } else if (t.mKind == Token::Kind::Close && !open.empty()) {
      // In "<color=red>a<color=blue>b</color>" the close takes blue, and red stays unmatched.
      open.back()->mMatched = t.mMatched = true;
      open.pop_back();
    }
  }
}

}  // namespace

std::optional<Color> parseTagColor(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    std::array<float, 4> channels = {0, 0, 0, 1};
    // Each pass reads one pair of digits: for "#ff8000" i is 0, 2 and 4, giving 1, 128/255 and 0,
    // while alpha keeps its 1. The odd lengths let through above keep value[i + 2] in range.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
      const int high = hexDigit(value[i + 1]);
      const int low = hexDigit(value[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  for (const NamedColor& named : kNamedColors)
    if (equalsIgnoringCase(value, named.mName)) return named.mColor;
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, const Color& baseColor) {
  std::vector<Token> tokens = tokenize(text);
  matchTags(tokens);
  std::vector<TextRun> runs;
  // The base colour is never popped, since each matched close has its matched open before it;
  // colors.back() is therefore valid throughout.
  std::vector<Color> colors = {baseColor};
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    // Comparing with the last run also merges across tags: two neighbouring red spans "a" and "b"
    // become one run "ab".
    if (runs.empty() || !(runs.back().mColor == colors.back()))
      runs.push_back({std::string(piece), colors.back()});
    else
      runs.back().mText += piece;
  };
  for (const Token& t : tokens) {
    if (!t.mMatched)
      append(t.mSource);
    else if (t.mKind == Token::Kind::Open)
      colors.push_back(t.mColor);
    else
      colors.pop_back();
  }
  return runs;
}

std::string stripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& run : parseRichText(text, {})) out += run.mText;
  return out;
}

}  // namespace tl::engine
