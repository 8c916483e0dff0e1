// The value vocabulary of the data tables: the 21 column types and the boxed value a cell or a
// row property holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Vector3.h"

namespace tl {

using engine::Vector3;

// Column type tags; the index into UniversData::IO_PARAM_TYPE_STR.
enum class IO_PARAM_TYPE : int {
  Bool = 0,
  Byte = 1,
  Short = 2,
  Int = 3,
  Long = 4,
  Float = 5,
  String = 6,
  Vector3 = 7,
  Universal = 8,
  BoolArray = 9,
  ByteArray = 10,
  ShortArray = 11,
  IntArray = 12,
  LongArray = 13,
  FloatArray = 14,
  StringArray = 15,
  Vector3Array = 16,
  UniversalArray = 17,
  IntArray2 = 18,
  FloatArray2 = 19,
  StringArray2 = 20,
};

inline constexpr int kParamTypeCount = 21;

// The standard type strings, index = tag.
inline constexpr std::array<std::string_view, kParamTypeCount> kParamTypeStrings = {
    "bool",    "byte",      "short",     "int",         "long",    "float",     "string",
    "vector3", "universal", "bool[]",    "byte[]",      "short[]", "int[]",     "long[]",
    "float[]", "string[]",  "vector3[]", "universal[]", "int[][]", "float[][]", "string[][]"};

// A boxed value: what a cell converts to and what a row property holds as read.
// - std::monostate is none (an empty cell, an absent string, an array stored with count 0).
// - Inner lists of the two-level types: an empty inner list stands for a none inner list (both
//   are stored as the count 0).
// - A page reference holds its row index as int32_t, a reference list its indices as
//   std::vector<int32_t>; a reference cell of a spreadsheet row keeps its text as std::string
//   until it is written.
using Value =
    std::variant<std::monostate, bool, int8_t, int16_t, int32_t, int64_t, float, std::string,
                 Vector3, std::vector<bool>, std::vector<int8_t>, std::vector<int16_t>,
                 std::vector<int32_t>, std::vector<int64_t>, std::vector<float>,
                 std::vector<std::string>, std::vector<Vector3>, std::vector<std::vector<int32_t>>,
                 std::vector<std::vector<float>>, std::vector<std::vector<std::string>>>;

inline bool isNone(const Value& v) {
  return std::holds_alternative<std::monostate>(v);
}

// The value's text, for messages and for the "universal" columns: numbers in shortest decimal
// form, bools as "True"/"False", lists joined by "|", two-level lists as "[a|b][c]", vectors as
// "x|y|z"; none is the empty text.
std::string valueText(const Value& value);

}  // namespace tl
