// MyTools: time, numbers, strings, random draws. The table-cell converters are in TextCells.cpp.
#include "util/MyTools.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/Random.h"
#include "util/Errors.h"
#include "util/TextConfig.h"

namespace tl {

// ---- time and clock --------------------------------------------------------------------------

int64_t MyTools::getCurWSec() {
  return engine::wallClock().localTicks();
}

int64_t MyTools::getCurMSec() {
  // Integer division drops the part below a millisecond, so two readings inside the same
  // millisecond are equal.
  return getCurWSec() / engine::kTicksPerMillisecond;
}

engine::LocalDateTime MyTools::GetCurDate() {
  return engine::localDateFromTicks(getCurWSec());
}

int64_t MyTools::SecToWS(int64_t seconds) {
  return seconds * engine::kTicksPerSecond;
}

// The sign is taken off first so that it does not count towards the two digits: -5 becomes "5", is
// padded to "05" and ends as "-05".
std::string MyTools::fillNumberD2(int value) {
  // Through int64 so the magnitude of INT_MIN is representable.
  const int64_t wide = value;
  std::string digits = std::to_string(wide < 0 ? -wide : wide);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return value < 0 ? "-" + digits : digits;
}

int32_t MyTools::roundToInt(double value) {
  // nearbyint rounds halves to even under the default rounding mode; the clamp keeps the
  // conversion defined.
  const double rounded = std::nearbyint(value);
  // NaN must leave here: clamp compares with <, which is false for NaN, so it would hand NaN on to
  // a cast that is undefined for it.
  if (std::isnan(rounded)) return 0;
  // Both int32 limits are exact as doubles, so whatever clamp returns fits the cast.
  return static_cast<int32_t>(std::clamp(rounded, double{INT32_MIN}, double{INT32_MAX}));
}

// Rounding comes before the split into fields, so a carry reaches the minutes: 59.6 becomes 60 and
// reads "00:01:00". 3725.4 becomes 3725, with 1 hour, 62 - 60 = 2 minutes and 5 seconds,
// "01:02:05".
std::string MyTools::transformSecondsToHHMMSS(float seconds) {
  const int s = roundToInt(seconds);
  const int hours = s / 3600;
  const int minutes = s / 60 - hours * 60;
  return fillNumberD2(hours) + ":" + fillNumberD2(minutes) + ":" + fillNumberD2(s % 60);
}

// ---- numbers ---------------------------------------------------------------------------------

std::string MyTools::fillNumberF(float value, int digits) {
  // to_chars treats a negative precision as not given, which means six decimals; the floor of 0
  // prevents that and keeps the size computed next from wrapping.
  const int precision = std::max(digits, 0);
  // A float has at most 39 integer digits; the rest is sign, point and decimals.
  std::string text(48 + static_cast<size_t>(precision), '\0');
  // The buffer holds the longest result (39 digits, sign, point and the decimals), which is why
  // the error code is not looked at.
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::fixed, precision);
  // ptr stands one past the last character written; the unused zero bytes behind it are cut.
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  return text;
}

bool MyTools::floatZero(float a) {
  return std::fabs(a) < MIN_FLOAT_DIS;
}

// The tolerance is absolute. From 16384 up neighbouring floats lie more than 0.001 apart, so there
// only identical values are equal. NaN equals nothing, and neither do two infinities of the same
// sign, whose difference is NaN.
bool MyTools::floatEquals(float a, float b) {
  return std::fabs(a - b) < MIN_FLOAT_DIS;
}

bool MyTools::isFloatInt(float a) {
  return std::fabs(a - std::trunc(a)) < MIN_FLOAT_DIS;
}

engine::Color MyTools::GetColor(int rgb) {
  // The mask follows the shift, so a negative rgb still gives channels of 0 to 255. 0xFF8000 gives
  // 1, 128/255 (about 0.502) and 0.
  const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
  return {channel(16), channel(8), channel(0), 1};
}

int32_t MyTools::GetIntByHexStr(std::string_view text) {
  uint32_t value = 0;
  // The two prefix characters are skipped without being compared with "0x"; a text of only two
  // characters has no digits and throws.
  if (text.size() > 2) {
    const std::string_view digits = text.substr(2);
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, 16);
    // Reading must end exactly at the end of the text, so "0x1G" throws, as does a value that
    // needs more than 32 bits.
    if (ec == std::errc{} && ptr == end) return static_cast<int32_t>(value);
  }
  throw ParseError("MyTools.GetIntByHexStr 不是十六进制数: \"" + std::string(text) + "\"");
}

// ---- strings ---------------------------------------------------------------------------------

std::string MyTools::trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // A non-blank character is known to exist by now, so this search cannot fail.
  const auto last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

bool MyTools::isNullStr(MaybeText text) {
  return !text || text->empty() || *text == "null";
}

std::optional<std::string> MyTools::getString(MaybeText text, bool returnNullStr) {
  if (!isNullStr(text)) return std::string(*text);
  if (returnNullStr) return "null";
  return std::nullopt;
}

std::optional<StrList> MyTools::splitStrToArray(MaybeText text, std::string_view separators) {
  if (isNullStr(text)) return std::nullopt;
  StrList items;
  std::string_view rest = *text;
  // Each round cuts the text up to the next separator and the separator itself: "a||b" yields "a",
  // then "", and leaves "b".
  for (size_t at = rest.find_first_of(separators); at != std::string_view::npos;
       at = rest.find_first_of(separators)) {
    items.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  // What follows the last separator is added even when empty, so n separators give n + 1 items and
  // "a|" gives "a" and "".
  items.emplace_back(rest);
  return items;
}

// Text that only forms the flag through a cut stays: removing every "ab" from "aabb" cuts at 1 and
// searches on from there, leaving "ab".
std::string MyTools::getRemoveStr(std::string_view source, std::string_view flag, bool all) {
  std::string result(source);
  if (flag.empty()) return result;
  // Searching on from the cut finds the same occurrences as a scan of the source would.
  for (size_t at = result.find(flag); at != std::string::npos;
       at = all ? result.find(flag, at) : std::string::npos) {
    result.erase(at, flag.size());
  }
  return result;
}

std::string MyTools::replaceMarker(std::string_view text, std::string_view marker,
                                   std::string_view replacement) {
  // find reports an empty marker at position 0, which would put the replacement in front of the
  // text; it is treated as not found instead.
  const size_t at = marker.empty() ? std::string_view::npos : text.find(marker);
  if (at == std::string_view::npos) return std::string(text);
  std::string result(text.substr(0, at));
  result.append(replacement);
  result.append(text.substr(at + marker.size()));
  return result;
}

std::string MyTools::changeStrBySymbol(std::string_view source, std::string_view replacement,
                                       MaybeText symbol) {
  // A symbol that is given but empty does not fall back to the configured one; replaceMarker then
  // returns the source unchanged.
  return replaceMarker(source, symbol.value_or(textConfig().StrReplace), replacement);
}

std::optional<std::string> MyTools::getStrWithOutDir(MaybeText path) {
  if (!path) return std::nullopt;
  const size_t slash = path->rfind('/');
  return std::string(slash == std::string_view::npos ? *path : path->substr(slash + 1));
}

std::string MyTools::getImgNameWithOutPoint(std::string_view path) {
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The dot is searched only after the directory is gone, so "a.b/c" gives "c". Only the last
  // extension goes: "a.tar.gz" gives "a.tar". Without a dot, npos as the length keeps the whole
  // name.
  return std::string(name.substr(0, name.rfind('.')));
}

std::optional<StrList> MyTools::getStringListByString(MaybeText text) {
  // The view covers just the one configured character, which has no terminator, hence the explicit
  // length of 1.
  return splitStrToArray(text, std::string_view(&textConfig().StringSplitFlag, 1));
}

// ---- random ----------------------------------------------------------------------------------

int MyTools::getRandom(int max) {
  return engine::randomSource().range(0, max);
}

}  // namespace tl
