/*
 * Turns option texts into numbers, checking only what the text itself can show. The parsers share
 * one strict splitter, add their own limits, and on failure return none with a message in error,
 * which stays untouched on success. Whether ids and locations exist is left to StoryRun.
 */
#include "story/StoryCommand.h"

#include <charconv>

#include <fmt/format.h>

#include "story/StoryPlayer.h"

namespace tl {

namespace {

// The whole numbers of text separated by sep; none when a part is not one.
std::optional<std::vector<int32_t>> numbers(std::string_view text, char sep = ',') {
  std::vector<int32_t> out;
  while (true) {
    const size_t comma = text.find(sep);
    const std::string_view part = text.substr(0, comma);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A part must be used up to its last character, so "5x", " 5" and numbers too large for
    // int32_t fail. An empty part fails too, as in "1,,2" or "1,", so a returned list has at least
    // one number.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    out.push_back(value);
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<std::array<int32_t, 4>> ParsePoints(std::string_view text, std::string& error) {
  const auto values = numbers(text);
  if (!values || values->size() != 4) {
    error = "--points \"" + std::string(text) +
            "\": four whole numbers are needed, body,iq,charm,luck (e.g. 5,4,3,3)";
    return std::nullopt;
  }
  int32_t sum = 0;
  for (const int32_t v : *values) {
    // The sum alone would not do: "16,-1,0,0" also comes to 15.
    if (v < 0) {
      error = "--points \"" + std::string(text) + "\": no attribute may get fewer than 0 points";
      return std::nullopt;
    }
    sum += v;
  }
  if (sum != StoryPlayer::PointPool) {
    error = fmt::format("--points \"{}\": the points sum to {}, they must sum to {}", text, sum,
                        StoryPlayer::PointPool);
    return std::nullopt;
  }
  return std::array<int32_t, 4>{(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
}

// There is no upper limit here, since the number of options is known only when StoryRun::Pick
// shows them.
std::optional<std::vector<int32_t>> ParseChoices(std::string_view text, std::string& error) {
  auto values = numbers(text);
  bool positive = values.has_value();
  if (values)
    for (const int32_t v : *values) positive = positive && v >= 1;
  if (!positive) {
    error = "--choices \"" + std::string(text) +
            "\": comma-separated choice numbers from 1 are needed (e.g. 2,1,3)";
    return std::nullopt;
  }
  return values;
}

std::optional<std::pair<int32_t, int32_t>> ParseGive(std::string_view text, std::string& error) {
  const auto values = numbers(text, ':');
  // "38001:0" fails on the count and "38001:2:1" on its three parts; reading the first number is
  // valid because numbers never returns an empty list.
  if (!values || values->size() > 2 || (values->size() == 2 && (*values)[1] < 1)) {
    error = "--give \"" + std::string(text) +
            "\": a goods id and, after a colon, a count from 1 are needed (e.g. 38001 or 38001:2)";
    return std::nullopt;
  }
  return std::make_pair((*values)[0], values->size() == 2 ? (*values)[1] : 1);
}

std::optional<StoryOptions::Setting> ParseSetting(std::string_view text, std::string& error) {
  const size_t equals = text.find('=');
  std::optional<std::vector<int32_t>> location;
  float value = 0;
  bool valid = equals != std::string_view::npos;
  if (valid) {
    location = numbers(text.substr(0, equals), '|');
    const std::string_view number = text.substr(equals + 1);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // "1003|-1|1011=50" gives the location {1003, -1, 1011} and the value 50, while "=50" fails on
    // its empty location and "1003=50x" on the trailing letter.
    valid =
        location && !number.empty() && ec == std::errc() && end == number.data() + number.size();
  }
  if (!valid) {
    error = "--set \"" + std::string(text) +
            "\": a value location as the tables write it, \"=\" and a number are needed (e.g. "
            "1003|-1|1011=50)";
    return std::nullopt;
  }
  // Only a valid text gets here, so location is known to hold a list.
  return StoryOptions::Setting{std::move(*location), value};
}

}  // namespace tl
