/*
 * Turns the worksheets of workbooks into typed rows and writes such rows as the bytes of a table
 * file. readExcelFile opens a workbook and hands its sheets to readExcelPage, which finds the
 * property columns, checks the cells and converts them row by row. The page registry spans all
 * workbooks read by one builder, so checkReferences belongs after the last of them. Errors are
 * logged and set a flag that no method clears, so a caller has to look at isError() as well as at
 * the results.
 */
#include "tables/ExcelBuilder.h"

#include <fmt/format.h>

#include "util/BaseDebug.h"

namespace tl {

ExcelBuilder::ExcelBuilder(int headRow, int leadCols) : mHeadRow(headRow), mLeadCols(leadCols) {}

void ExcelBuilder::fail(const std::string& message) {
  BaseDebug::printError(message);
  mIsError = true;
}

std::optional<ExcelBuilder::ExcelPages> ExcelBuilder::readExcelFile(const std::string& excelName,
                                                                    const WorkbookOpener& open) {
  const std::optional<Workbook> book = open(excelName);
  if (!book) {
    fail("readExcel " + excelName + " = null!");
    return std::nullopt;
  }
  if (book->sheets.empty()) {
    fail("readExcel " + excelName + " 没有表页!");
    return std::nullopt;
  }
  ExcelPages pages;
  for (const Worksheet& sheet : book->sheets) {
    PageRowsPtr rows;
    // The first sheet of a name wins: a later one is not read at all, and its entry in the result
    // shares the first one's rows, which may be nullptr if that page failed.
    if (const auto it = mPages.find(sheet.name); it != mPages.end()) {
      rows = it->second;
      fail("表页名重复！ xlsx:" + excelName + " 表页名:" + sheet.name);
    } else {
      if (std::optional<PageRows> read = readExcelPage(excelName, sheet))
        rows = std::make_shared<const PageRows>(std::move(*read));
      // A failed page is registered too, with null rows. Its name stays taken, and a reference to
      // it is not reported as unknown on top of the page's own error.
      mPages.emplace(sheet.name, rows);
      mPageOrder.push_back(sheet.name);
    }
    pages.pageNames.push_back(sheet.name);
    pages.pageDatas.push_back(std::move(rows));
  }
  return pages;
}

std::optional<PageRows> ExcelBuilder::readExcelPage(const std::string& fileName,
                                                    const Worksheet& sheet) {
  const std::string& page = sheet.name;
  const int firstDataRow = mHeadRow + 1;
  if (sheet.lastRow < firstDataRow) {
    // The slot the message calls the page name gets path/page, so the sheet is named as well.
    fail(fmt::format(
        "ExcelTools.readExcelPage 表页无数据或者行数不够!表页名:{}/{} 行数:{} 起始行数:{}",
        fileName, page, sheet.lastRow, firstDataRow));
    return std::nullopt;
  }

  const int typeRow = mHeadRow - 1;
  const int firstCol = mLeadCols + 1;
  // With headRow 4 and leadCols 1, types are in row 3, names in row 4, data starts in row 5 and
  // properties in column 2. A lastCol of 6 then allows up to 5 columns.
  const int colNum =
      JudgeEffCol(fileName, page, sheet, firstDataRow, firstCol, sheet.lastCol - mLeadCols);
  // The column that ends the property columns: a head cell without its pair there is a head the
  // author did not finish, not the end of the page, and without any property column the game
  // would refuse the page.
  const int endCol = firstCol + colNum;
  const std::string endType = headCell(sheet, typeRow, endCol);
  const std::string endName = headCell(sheet, mHeadRow, endCol);
  // Two blank head cells are the normal end once there is a property column. With 3 columns from
  // column 2, endCol is 5, and a name there without a type is an error. With no property column
  // even two blanks are an error, reported here as a missing type.
  if (endType.empty() && (!endName.empty() || colNum == 0)) {
    fail(fmt::format("readExcelPage {}/{} 第{}行 {}列 参数类型为空！ 属性名:{}", fileName, page,
                     typeRow, columnName(endCol), endName.empty() ? "null" : endName));
    return std::nullopt;
  }
  if (endName.empty() && (!endType.empty() || colNum == 0)) {
    fail(fmt::format("readExcelPage {}/{} 第{}行 {}列 属性名为空！ 参数类型:{}", fileName, page,
                     mHeadRow, columnName(endCol), endType));
    return std::nullopt;
  }
  // Cells at or beyond the ending column are dropped with a warning only. With endCol 5 and
  // lastCol 8, nothing in columns 5 to 8 reaches the table.
  if (endCol <= sheet.lastCol) {
    BaseDebug::printWarning(
        fmt::format("readExcelPage {}/{} 第{} 列参数类型为空！", fileName, page, endCol));
  }
  std::vector<std::string> types;
  std::vector<std::string> names;
  for (int i = 0; i < colNum; ++i) {
    types.push_back(headCell(sheet, typeRow, firstCol + i));
    names.push_back(headCell(sheet, mHeadRow, firstCol + i));
  }

  // Every data cell is checked before any row is built, because the conversion below dereferences
  // the cell pointers without a test. The first empty cell rejects the whole page.
  for (int r = firstDataRow; r <= sheet.lastRow; ++r) {
    for (int i = 0; i < colNum; ++i) {
      if (sheet.cell(r, firstCol + i)) continue;
      fail(fmt::format("readExcelPage {}/{} 第{} 行{} 列参数类型为空！ 属性名:{} 最大行数:{}",
                       fileName, page, r, firstCol + i, names[i], sheet.lastRow));
      return std::nullopt;
    }
  }

  // One schema serves all rows of the page. Its constructor can throw on the types and names it is
  // given, which fails the page before any row exists.
  std::shared_ptr<const PageSchema> schema;
  try {
    schema = std::make_shared<const PageSchema>(fileName, page, types, names);
  } catch (const std::exception& e) {
    fail("readExcelPage " + fileName + "/" + page + " " + e.what());
    return std::nullopt;
  }

  PageRows rows;
  // Rows headRow+1 to lastRow hold data, so headRow 4 and lastRow 10 give 6 rows.
  rows.reserve(sheet.lastRow - mHeadRow);
  for (int r = firstDataRow; r <= sheet.lastRow; ++r) {
    std::vector<std::optional<std::string>> cells;
    for (int i = 0; i < colNum; ++i) cells.emplace_back(*sheet.cell(r, firstCol + i));
    std::string context = fmt::format("{} 行:{} 报错!", page, r);
    try {
      rows.emplace_back(schema, cells, context);
    } catch (const std::exception& e) {
      // This sets the error flag, which is the only sign that the returned rows are cut short,
      // since the result still holds a value.
      reportConversionError(fileName, sheet, *schema, r, cells, e);
      return rows;
    }
  }
  return rows;
}

void ExcelBuilder::reportConversionError(const std::string& fileName, const Worksheet& sheet,
                                         const PageSchema& schema, int row,
                                         const std::vector<std::optional<std::string>>& cells,
                                         const std::exception& rowError) {
  // A row names the property that failed but not its column; converting the row's cells one at
  // a time finds the column for the message.
  for (int i = 0; i < schema.columnCount(); ++i) {
    std::string context = fmt::format("{} 行:{} 列:{} 报错!", sheet.name, row, mLeadCols + 1 + i);
    try {
      const auto one = std::make_shared<const PageSchema>(
          fileName, sheet.name, std::vector{schema.type(i)}, std::vector{schema.name(i)});
      // The row is built only to see whether it throws and is dropped at once. Its one-column
      // schema ties an exception to column i.
      UniversData(one, {cells[i]}, context);
    } catch (const std::exception& e) {
      fail(context + " " + e.what());
      return;
    }
  }
  // Reached when each cell converts on its own, so the failure belongs to the row as a whole and
  // the first exception is reported without a column.
  fail(fmt::format("{} 行:{} 报错! {}", sheet.name, row, rowError.what()));
}

int ExcelBuilder::JudgeEffCol(const std::string& /*excelName*/, const std::string& /*pageName*/,
                              const Worksheet& sheet, int startRow, int startCol, int colNum) {
  for (int i = 0; i < colNum; ++i) {
    const int col = startCol + i;
    // startRow is the first data row, so the names are one row above it and the types two.
    if (headCell(sheet, startRow - 2, col).empty() || headCell(sheet, startRow - 1, col).empty())
      return i;
  }
  // colNum is negative when the sheet's used range ends inside the leading columns; the answer is
  // then 0, not a negative count.
  return colNum > 0 ? colNum : 0;
}

std::string ExcelBuilder::headCell(const Worksheet& sheet, int row, int col) {
  const std::string* text = sheet.cell(row, col);
  if (!text) return {};
  std::string_view view = *text;
  static constexpr std::string_view kSpaces[] = {" ",  "\t", "\r",     "\n",
                                                 "\v", "\f", "\u00A0", "\u3000"};
  // Passes repeat until one removes nothing, since different kinds of space can be mixed. The
  // no-break and ideographic spaces take several bytes and are compared and removed whole, so no
  // character is cut in half.
  for (bool trimmed = true; trimmed && !view.empty();) {
    trimmed = false;
    for (const std::string_view space : kSpaces) {
      if (view.starts_with(space)) {
        view.remove_prefix(space.size());
        trimmed = true;
      }
      if (view.ends_with(space)) {
        view.remove_suffix(space.size());
        trimmed = true;
      }
    }
  }
  return std::string(view);
}

std::string ExcelBuilder::columnName(int col) {
  std::string name;
  // The letters have no zero digit, hence the col - 1. For 28, 27 % 26 gives B and 27 / 26 leaves
  // 1, which gives A in front: "AB". For 26 the result is Z and the loop ends.
  for (; col > 0; col = (col - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (col - 1) % 26));
  return name;
}

bool ExcelBuilder::checkReferences(const std::set<std::string, std::less<>>& builtPages) {
  bool found = true;
  for (const std::string& pageName : mPageOrder) {
    const PageRowsPtr& rows = mPages.at(pageName);
    // The schema is reached through the first row, so a page without rows has no columns to check
    // here.
    if (!rows || rows->empty()) continue;
    const PageSchema& schema = rows->front().schema();
    for (int c = 0; c < schema.columnCount(); ++c) {
      if (!schema.isPageReference(c)) continue;
      const std::string target = schema.referencedPage(c);
      // mPages holds all pages read so far, so a page may refer to itself or to one read after it.
      // Calling this before the last workbook is read would report pages that are still to come.
      if (mPages.contains(target) || builtPages.contains(target)) continue;
      fail(fmt::format(
          "readExcelPage {}/{} 第{}行 {}列 参数类型:{} 既不是基本类型，也不是已有的表页名！ "
          "属性名:{}",
          schema.excelName(), pageName, mHeadRow - 1, columnName(mLeadCols + 1 + c), schema.type(c),
          schema.name(c)));
      found = false;
    }
  }
  return found;
}

std::optional<std::vector<char>> ExcelBuilder::WriteExcelBytes(
    const std::vector<std::string>& pageNames, const std::vector<PageRowsPtr>& pageDatas) {
  BinaryWriter writer;
  // The page count leads the file, and the pages follow in list order. Both lists must have the
  // same length, as they are indexed together.
  writer.writeInt(static_cast<int32_t>(pageNames.size()));
  for (size_t i = 0; i < pageNames.size(); ++i) {
    try {
      if (!writePage(writer, pageNames[i], pageDatas[i].get())) {
        // writePage has already logged the page, so only the flag is set. The bytes written so far
        // are discarded with the writer.
        mIsError = true;
        return std::nullopt;
      }
    } catch (const std::exception& e) {
      fail("ExcelTools.writeExcelBytes " + pageNames[i] + " ; " + e.what());
      return std::nullopt;
    }
  }
  return writer.takeBytes();
}

bool ExcelBuilder::writePage(BinaryWriter& writer, const std::string& pageName,
                             const PageRows* rows) {
  if (!rows) {
    BaseDebug::printWarning("ExcelTools.writePage " + pageName);
    return false;
  }
  writer.writeString(pageName);
  writer.writeInt(static_cast<int32_t>(rows->size()));
  // A page without rows ends after its zero count: the column types and names are taken from the
  // first row, and there is none.
  if (rows->empty()) return true;
  UniversData::saveExcelParamTypeAndName(writer, rows->front());
  for (const UniversData& row : *rows) row.saveExcelContent(writer);
  return true;
}

}  // namespace tl
