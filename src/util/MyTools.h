// MyTools: the small stateless helpers the rest of the game leans on: clock readings and time
// texts, number texts, string helpers, the converters of table-cell texts, random draws and
// collection checks.
//
// A text that may be missing is a MaybeText (none, or a view of the text). Helpers that can answer
// none return std::optional, so none and an empty collection stay apart.
//
// Sections: time and clock · numbers · strings · table cells · random · collections
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Vector3.h"

namespace tl {

using MaybeText = std::optional<std::string_view>;
using StrList = std::vector<std::string>;

class MyTools {
 public:
  MyTools() = delete;

  // ---- time and clock ------------------------------------------------------------------------
  // Tolerance of every float comparison below.
  static constexpr float MIN_FLOAT_DIS = 0.001f;
  // One day in clock ticks (100 ns).
  static constexpr int64_t DayWS = 864'000'000'000;

  // Current local wall-clock time in ticks since 0001-01-01.
  static int64_t getCurWSec();
  // getCurWSec in whole milliseconds. Not monotonic: it follows the device clock.
  static int64_t getCurMSec();
  // The current local date and time.
  static engine::LocalDateTime GetCurDate();
  static int64_t SecToWS(int64_t seconds);
  // At least two digits, zero-padded after the sign: 7 → "07", -5 → "-05", 123 → "123".
  static std::string fillNumberD2(int value);
  // "HH:MM:SS" of the seconds rounded to a whole second (halves to even); hours do not wrap.
  static std::string transformSecondsToHHMMSS(float seconds);

  // ---- numbers -------------------------------------------------------------------------------
  // Fixed-point text with exactly `digits` decimals (negative counts as 0). Rounds the exact
  // binary value to nearest, ties to even: 2.5 → "2.50", 0.125 → "0.12".
  static std::string fillNumberF(float value, int digits);
  static bool floatZero(float a);
  static bool floatEquals(float a, float b);
  // Whether a is within the tolerance above its truncation (3.0004 is, 2.9999 is not).
  static bool isFloatInt(float a);
  // The nearest integer, halves to even; NaN gives 0 and values beyond int32 are clamped.
  static int32_t roundToInt(double value);
  // 0xRRGGBB as a colour with alpha 1; bits above 23 are ignored.
  static engine::Color GetColor(int rgb);
  // The text after its two-character prefix read as hex ("0x1F" → 31). Up to eight digits are
  // taken as a 32-bit pattern, so "0xFFFFFFFF" is -1. Throws ParseError when malformed.
  static int32_t GetIntByHexStr(std::string_view text);

  // ---- strings -------------------------------------------------------------------------------
  // The text without the spaces, tabs and line breaks at its two ends.
  static std::string trim(std::string_view text);
  // True for none, "" and "null".
  static bool isNullStr(MaybeText text);
  // The text, unless isNullStr: then "null" when returnNullStr, else none.
  static std::optional<std::string> getString(MaybeText text, bool returnNullStr);
  // Splits at every character of `separators`; empty items are kept ("a||b" has three items).
  // None when isNullStr(text); no separators give the whole text as one item.
  static std::optional<StrList> splitStrToArray(MaybeText text, std::string_view separators);
  // Removes the first occurrence of flag, or all of them; an empty flag removes nothing.
  static std::string getRemoveStr(std::string_view source, std::string_view flag, bool all);
  // The text with the first occurrence of marker replaced by replacement; unchanged when the
  // marker does not occur or is empty. Every marker replacement of the game goes through this.
  static std::string replaceMarker(std::string_view text, std::string_view marker,
                                   std::string_view replacement);
  // replaceMarker with `symbol`, or with textConfig().StrReplace when no symbol is given.
  static std::string changeStrBySymbol(std::string_view source, std::string_view replacement,
                                       MaybeText symbol = std::nullopt);
  // The part after the last "/" (the whole text without one); none stays none.
  static std::optional<std::string> getStrWithOutDir(MaybeText path);
  // The file name without directory and extension ("a/b/c.png" → "c"); a name without "." is
  // kept whole.
  static std::string getImgNameWithOutPoint(std::string_view path);
  // The text split at textConfig().StringSplitFlag; none when isNullStr.
  static std::optional<StrList> getStringListByString(MaybeText text);

  // ---- table cells ---------------------------------------------------------------------------
  // Each flat converter takes a cell split at "|" and gives none for a missing or empty list.
  // Items are decimal numbers ('.' as decimal point, optional sign, surrounding blanks allowed)
  // or, for bools, "true"/"false" in any letter case. A malformed or out-of-range item throws
  // ParseError naming the item.
  static std::optional<std::vector<bool>> getBoolArrayByStrArray(
      const std::optional<StrList>& items);
  static std::optional<std::vector<int8_t>> getByteArrayByStrArray(
      const std::optional<StrList>& items);
  static std::optional<std::vector<int16_t>> getShortArrayByStrArray(
      const std::optional<StrList>& items);
  static std::optional<std::vector<int32_t>> getIntArrayByStrArray(
      const std::optional<StrList>& items);
  static std::optional<std::vector<int64_t>> getLongArrayByStrArray(
      const std::optional<StrList>& items);
  static std::optional<std::vector<float>> getFloatArrayByStrArray(
      const std::optional<StrList>& items);
  // "x|y|z" as a vector; the zero vector when isNullStr. Anything but three floats throws.
  static engine::Vector3 getVector3ByStr(MaybeText text);
  // "[a|b][c]" as one list per bracket group, in order; text outside brackets is ignored, so a
  // text without "[" gives an empty list. None when isNullStr. An empty group ("[]") gives an
  // empty inner list. A "[" without a later "]" throws.
  static std::optional<std::vector<StrList>> splitStrToArray2(MaybeText text);
  // Each group through the flat converter (an empty group stays an empty inner list); none for a
  // missing or empty list of groups.
  static std::optional<std::vector<std::vector<int32_t>>> getIntArray2ByStrArray2(
      const std::optional<std::vector<StrList>>& groups);
  static std::optional<std::vector<std::vector<float>>> getFloatArray2ByStrArray2(
      const std::optional<std::vector<StrList>>& groups);
  // "[x|y|z][x|y|z]" as vectors; none when there is no group.
  static std::optional<std::vector<engine::Vector3>> getVector3ArrayByStr(MaybeText text);

  // ---- random --------------------------------------------------------------------------------
  // Uniform in [0, max) from the engine's random source; 0 when max <= 1.
  static int getRandom(int max);

  // ---- collections ---------------------------------------------------------------------------
  // True when the list is missing or has no element.
  template <class List>
  static bool isNullList(const std::optional<List>& list) {
    return !list || list->empty();
  }
  template <class List>
  static bool isNullList(const List* list) {
    return !list || list->empty();
  }
  template <class List>
  static bool isNullArray(const List& array) {
    return isNullList(array);
  }
};

}  // namespace tl
