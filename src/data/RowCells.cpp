/*
 * Each read of a single cell first asks the row's schema, through one shared check, for a column
 * of the wanted type, and only then touches the cell; otherwise the caller gets the fallback or an
 * empty value. The row search walks the pages listed for a table file, and listText turns numbers
 * back into cell text.
 */
#include "data/RowCells.h"

#include <fmt/format.h>

#include "tables/ExcelTools.h"

namespace tl::rowcells {

namespace {

bool has(const UniversData* row, IO_PARAM_TYPE tag, std::string_view name) {
  return row && row->schema().find(tag, name) >= 0;
}

}  // namespace

int32_t intOr(const UniversData* row, std::string_view name, int32_t fallback) {
  return has(row, IO_PARAM_TYPE::Int, name) ? row->GetInt(name) : fallback;
}

std::string stringOr(const UniversData* row, std::string_view name) {
  return has(row, IO_PARAM_TYPE::String, name) ? std::string(row->getString(name)) : std::string();
}

std::span<const int32_t> intArray(const UniversData* row, std::string_view name) {
  return has(row, IO_PARAM_TYPE::IntArray, name) ? row->getIntArray(name)
                                                 : std::span<const int32_t>();
}

List2View<int32_t> intArray2(const UniversData* row, std::string_view name) {
  return hasIntArray2(row, name) ? row->getIntArray2(name) : List2View<int32_t>();
}

bool hasIntArray2(const UniversData* row, std::string_view name) {
  return has(row, IO_PARAM_TYPE::IntArray2, name);
}

// Pages are searched in their listed order, so an id held by two pages resolves to the earlier
// one; a page that yields nullptr is passed over.
const UniversData* rowInFile(std::string_view file, int32_t id) {
  const auto pages = ExcelTools::mExcelFilePageDic.find(file);
  if (pages == ExcelTools::mExcelFilePageDic.end()) return nullptr;
  for (const std::string& page : pages->second)
    if (const ExcelTools::Page* rows = ExcelTools::getPageData(page, true))
      for (const UniversData& row : *rows)
        if (row.getID() == id) return &row;
  return nullptr;
}

std::string listText(std::span<const int32_t> values) {
  std::string text = "[";
  // The bar precedes every element but the first: {4, 5} gives "[4|5]", an empty list "[]".
  for (size_t i = 0; i < values.size(); ++i) text += fmt::format("{}{}", i ? "|" : "", values[i]);
  return text + "]";
}

}  // namespace tl::rowcells
