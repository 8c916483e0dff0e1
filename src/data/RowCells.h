// Reading the optional columns of content rows: a page may leave out a column its rows do not
// need (a goods page without "icon", a property page without "maxUseNum"), and a column of the
// wrong type reads as absent. A missing row (nullptr) reads as absent too.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tables/UniversData.h"

namespace tl::rowcells {

int32_t intOr(const UniversData* row, std::string_view name, int32_t fallback);
// "" when absent or none.
std::string stringOr(const UniversData* row, std::string_view name);
// Empty when absent or none.
std::span<const int32_t> intArray(const UniversData* row, std::string_view name);
List2View<int32_t> intArray2(const UniversData* row, std::string_view name);
bool hasIntArray2(const UniversData* row, std::string_view name);

// No row: the fallback of intOr for an id column, below every id.
inline constexpr int32_t kNoId = -1;

// The first row with that id on any page of the table file, nothing logged; nullptr for none.
const UniversData* rowInFile(std::string_view file, int32_t id);

// Numbers as a table cell writes them: "[1|2|3]".
std::string listText(std::span<const int32_t> values);

// Element i of a value location or source; 0 past its end.
inline int32_t element(std::span<const int32_t> param, size_t i) {
  return i < param.size() ? param[i] : 0;
}

}  // namespace tl::rowcells
