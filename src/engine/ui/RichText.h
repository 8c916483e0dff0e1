// The rich-text tags the game writes into texts, turned into styled runs for the renderers.
//
// A tag is <color=VALUE> … </color>. VALUE is "#rrggbb", "#rrggbbaa" (hex digits of either case)
// or one of these names (any case):
//   black #000000   white #ffffff   red #ff0000      green #00ff00   blue #0000ff
//   yellow #ffff00  cyan #00ffff    magenta #ff00ff  orange #ffa500  purple #800080
//   grey and gray #808080
// Tags nest: an inner colour holds until its </color>, then the outer one is back. Anything else
// is plain text and shown as written: other tags, a colour that is neither a name nor of those hex
// forms, an opening tag that is never closed, a </color> with nothing open, a lone "<".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace tl::engine {

struct TextRun {
  std::string mText;  // UTF-8
  Color mColor;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The colour a tag value names, or nothing.
std::optional<Color> parseTagColor(std::string_view value);
// The runs of a text, in order, with the tags taken out; text outside any tag has baseColor.
// Adjacent runs differ in colour; an empty text gives no runs.
std::vector<TextRun> parseRichText(std::string_view text, const Color& baseColor);
// The text without its tags (the runs' texts joined).
std::string stripRichText(std::string_view text);

}  // namespace tl::engine
