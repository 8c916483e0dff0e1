// TablePageReader: reads the pages of one table file as the game loads them. The registry
// (ExcelTools) and `tablec dump` both read through it, so a file that one of them takes, the
// other takes the same way, and both refuse the same damage.
//
// The rules it applies: the page count is not negative and every page it announces takes at
// least five bytes; a page with rows has at least one column, and its rows fit in the bytes left
// at the fewest bytes a row of its columns takes; each value is read by its column type. A page
// without rows has no column heads, and the game reads no page after it (readsOn).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/FileContent.h"
#include "tables/UniversData.h"

namespace tl {

// One page as read. The rows hold the schema without owning it: `schema` does, so the rows must
// go wherever it goes (moving the page, or the schema and the rows together, keeps them valid).
struct TablePage {
  std::string name;
  int32_t rowCount = 0;                      // as the file says; 0 or less: no heads, no rows
  std::shared_ptr<const PageSchema> schema;  // none for a page without rows
  std::vector<UniversData> rows;
};

class TablePageReader {
 public:
  // What is being read; after an error, what could not be read.
  enum class Part { PageCount, PageName, RowCount, ColumnHeads, Row };

  // Reads from `reader` (kept by reference) the file the registry names `excelName`.
  TablePageReader(BinaryReader& reader, std::string excelName);

  // The page count. Raises EndOfDataError when it is negative or more pages than the bytes
  // left can hold.
  int32_t readPageCount();
  // Reads the next page into page(), replacing the one before: its name, its row count and, when
  // it has rows, its column heads and every row. Raises on damage (EndOfDataError, or the
  // schema's error for two columns of one name and type); page() then keeps what was read.
  TablePage& readPage();
  // Whether the game reads another page of the file after this one.
  static bool readsOn(const TablePage& page) { return page.rowCount > 0; }

  TablePage& page() { return mPage; }
  const TablePage& page() const { return mPage; }
  const std::string& excelName() const { return mExcelName; }
  Part part() const { return mPart; }
  // The row being read when the part is Row.
  int32_t row() const { return mRow; }
  // The byte offset where the part being read starts.
  size_t partStart() const { return mPartStart; }
  // The place as the registry's messages give it: "表页:NAME. ", "共N行" and, when a row could
  // not be read, "第I行", as far as the reading got.
  std::vector<std::string> context() const;

 private:
  void begin(Part part);

  BinaryReader& mReader;
  std::string mExcelName;
  TablePage mPage;
  Part mPart = Part::PageCount;
  int32_t mRow = 0;
  size_t mPartStart = 0;
  bool mDone = false;  // the page was read whole
};

}  // namespace tl
