// MyTools: the converters of table-cell texts (flat lists, vectors, bracket groups).
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// Returns a view into the caller's text, so nothing is copied. It also drops vertical tabs and
// form feeds, which MyTools::trim keeps.
std::string_view trimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Only a is lowered, so b must be passed in lower case, as parseBool does.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes; hence the cast.
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// One item as T, or none when it is not a whole, in-range decimal number.
template <class T>
std::optional<T> parseNumber(std::string_view item) {
  item = trimBlanks(item);
  // from_chars takes no '+'; a second sign after it stays malformed.
  if (item.starts_with('+')) {
    item.remove_prefix(1);
    // Without this test "+-5" would be read as -5 once the plus is gone.
    if (item.starts_with('-')) return std::nullopt;
  }
  // Blank items end here, and so does a lone "+".
  if (item.empty()) return std::nullopt;
  T value{};
  const char* end = item.data() + item.size();
  const auto [ptr, ec] = std::from_chars(item.data(), end, value);
  // Requiring ptr to reach the end refuses trailing characters: "12a" fails, and "1.5" read as an
  // integer stops at the point. A value outside T, such as "128" for int8_t, fails through ec.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars also reads "inf" and "nan" for floating types; those are not accepted as cell
    // values.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

// Only the two words count; "1" and "0" give none.
std::optional<bool> parseBool(std::string_view item) {
  item = trimBlanks(item);
  if (equalsIgnoreCase(item, "true")) return true;
  if (equalsIgnoreCase(item, "false")) return false;
  return std::nullopt;
}

template <class T>
std::optional<T> parseItem(std::string_view item) {
  // The choice is made at compile time because from_chars has no version for bool, so
  // parseNumber<bool> must not be instantiated.
  if constexpr (std::is_same_v<T, bool>) {
    return parseBool(item);
  } else {
    return parseNumber<T>(item);
  }
}

[[noreturn]] void fail(std::string_view op, const std::string& what, std::string_view text) {
  throw ParseError(std::string(op) + " " + what + ": \"" + std::string(text) + "\"");
}

// For messages: the 1-based number of a bracket group, or nothing outside groups (group 0).
std::string groupPlace(size_t group) {
  return group ? fmt::format("第 {} 组", group) : std::string();
}

// Converts the items in order and throws at the first bad one, so a caller gets the complete list
// or nothing. Item numbers in the message start at 1: for "1|x|3" it names item 2 and quotes "x".
// An empty item, as in "1||3", fails in the same way.
template <class T>
std::vector<T> parseList(const StrList& items, std::string_view op, size_t group = 0) {
  std::vector<T> values;
  values.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const std::optional<T> value = parseItem<T>(items[i]);
    if (!value) fail(op, fmt::format("{}第 {} 项无法解析", groupPlace(group), i + 1), items[i]);
    values.push_back(*value);
  }
  return values;
}

template <class T>
std::optional<std::vector<T>> convertList(const std::optional<StrList>& items,
                                          std::string_view op) {
  // A missing or empty list answers none here, so parseList is reached only with at least one
  // item.
  if (MyTools::isNullList(items)) return std::nullopt;
  return parseList<T>(*items, op);
}

// Calls parseList directly instead of convertList, which would turn an empty group into none.
// Groups are numbered from 1 because 0 tells groupPlace that there is no group.
template <class T>
std::optional<std::vector<std::vector<T>>> convertGroups(
    const std::optional<std::vector<StrList>>& groups, std::string_view op) {
  if (MyTools::isNullList(groups)) return std::nullopt;
  std::vector<std::vector<T>> values;
  values.reserve(groups->size());
  for (size_t g = 0; g < groups->size(); ++g)
    values.push_back(parseList<T>((*groups)[g], op, g + 1));
  return values;
}

engine::Vector3 readVector3(const StrList& items, std::string_view op, std::string_view text,
                            size_t group = 0) {
  // The count is checked first so that the three reads below stay in range. This message quotes
  // the whole text, while a bad number is reported by parseList with just the item.
  if (items.size() != 3) fail(op, groupPlace(group) + "需要 3 个数 x|y|z", text);
  const std::vector<float> xyz = parseList<float>(items, op, group);
  return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

std::optional<std::vector<bool>> MyTools::getBoolArrayByStrArray(
    const std::optional<StrList>& items) {
  return convertList<bool>(items, "MyTools.getBoolArrayByStrArray");
}

std::optional<std::vector<int8_t>> MyTools::getByteArrayByStrArray(
    const std::optional<StrList>& items) {
  return convertList<int8_t>(items, "MyTools.getByteArrayByStrArray");
}

std::optional<std::vector<int16_t>> MyTools::getShortArrayByStrArray(
    const std::optional<StrList>& items) {
  return convertList<int16_t>(items, "MyTools.getShortArrayByStrArray");
}

std::optional<std::vector<int32_t>> MyTools::getIntArrayByStrArray(
    const std::optional<StrList>& items) {
  return convertList<int32_t>(items, "MyTools.getIntArrayByStrArray");
}

std::optional<std::vector<int64_t>> MyTools::getLongArrayByStrArray(
    const std::optional<StrList>& items) {
  return convertList<int64_t>(items, "MyTools.getLongArrayByStrArray");
}

std::optional<std::vector<float>> MyTools::getFloatArrayByStrArray(
    const std::optional<StrList>& items) {
  return convertList<float>(items, "MyTools.getFloatArrayByStrArray");
}

engine::Vector3 MyTools::getVector3ByStr(MaybeText text) {
  if (isNullStr(text)) return {};
  // The test above makes both dereferences valid: splitStrToArray answers none under the same
  // condition, isNullStr.
  return readVector3(*splitStrToArray(text, "|"), "MyTools.getVector3ByStr", *text);
}

// Walks the text from one "[" to the next: "x[1|2]y[]" gives the groups {"1", "2"} and {}.
// Brackets do not nest; a second "[" before the "]" is part of an item. A group holding just
// "null" becomes an empty list, like "[]".
std::optional<std::vector<StrList>> MyTools::splitStrToArray2(MaybeText text) {
  if (isNullStr(text)) return std::nullopt;
  std::vector<StrList> groups;
  std::string_view rest = *text;
  // A "]" is looked for after its "[", so a stray "]" counts as text outside the groups.
  for (size_t open = rest.find('['); open != std::string_view::npos; open = rest.find('[')) {
    const size_t close = rest.find(']', open);
    // An unclosed bracket throws even when earlier groups were complete, and the message quotes
    // the whole text.
    if (close == std::string_view::npos) fail("MyTools.splitStrToArray2", "缺少 \"]\"", *text);
    // An empty group splits to none, kept as an empty inner list.
    groups.push_back(
        splitStrToArray(rest.substr(open + 1, close - open - 1), "|").value_or(StrList{}));
    // Cutting past the "]" keeps the search for the next "[" out of the group just read and makes
    // the loop advance each round.
    rest.remove_prefix(close + 1);
  }
  return groups;
}

std::optional<std::vector<std::vector<int32_t>>> MyTools::getIntArray2ByStrArray2(
    const std::optional<std::vector<StrList>>& groups) {
  return convertGroups<int32_t>(groups, "MyTools.getIntArray2ByStrArray2");
}

std::optional<std::vector<std::vector<float>>> MyTools::getFloatArray2ByStrArray2(
    const std::optional<std::vector<StrList>>& groups) {
  return convertGroups<float>(groups, "MyTools.getFloatArray2ByStrArray2");
}

std::optional<std::vector<engine::Vector3>> MyTools::getVector3ArrayByStr(MaybeText text) {
  const std::optional<std::vector<StrList>> groups = splitStrToArray2(text);
  // This also covers a text without any "[", for which the split gives an empty list. Past this
  // point text is present, so *text below is valid.
  if (isNullList(groups)) return std::nullopt;
  std::vector<engine::Vector3> vectors;
  vectors.reserve(groups->size());
  for (size_t g = 0; g < groups->size(); ++g) {
    // An empty group has no items and therefore throws here, unlike in the int and float group
    // converters.
    vectors.push_back(readVector3((*groups)[g], "MyTools.getVector3ArrayByStr", *text, g + 1));
  }
  return vectors;
}

}  // namespace tl
