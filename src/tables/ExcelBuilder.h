// The table builder: reads workbooks (as sheet grids) into spreadsheet rows and writes them as
// table files. An authoring tool; the game never calls it.
//
// Sections: Worksheet · Workbook · ExcelBuilder
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tables/ExcelTools.h"
#include "tables/UniversData.h"

namespace tl {

// ---- Worksheet -------------------------------------------------------------------------------

// One worksheet's cell texts on a 1-based grid. The used range is rows 1…lastRow and columns
// 1…lastCol: the bounds of the cells that hold a value (0 when none does).
struct Worksheet {
  std::string name;
  int lastRow = 0;
  int lastCol = 0;
  std::map<std::pair<int, int>, std::string> cells;  // (row, column) → a non-empty text

  // The cell's text, or nullptr for an empty cell or one outside the used range.
  const std::string* cell(int row, int col) const {
    const auto it = cells.find({row, col});
    return it == cells.end() ? nullptr : &it->second;
  }
  // An empty text leaves the cell empty (and the used range as it is).
  void setCell(int row, int col, std::string text) {
    if (text.empty()) return;
    cells[{row, col}] = std::move(text);
    if (row > lastRow) lastRow = row;
    if (col > lastCol) lastCol = col;
  }
  bool operator==(const Worksheet&) const = default;
};

// ---- Workbook --------------------------------------------------------------------------------

// A workbook: where it was read from and its sheets in workbook order.
struct Workbook {
  std::string path;
  std::vector<Worksheet> sheets;
};

// Opens a workbook by path; answers none (after logging why) when it cannot be read.
using WorkbookOpener = std::function<std::optional<Workbook>(const std::string& path)>;

// ---- ExcelBuilder ----------------------------------------------------------------------------

// The rows of one page; shared because a duplicate page name hands out the rows registered first.
using PageRows = std::vector<UniversData>;
using PageRowsPtr = std::shared_ptr<const PageRows>;  // nullptr: the page could not be read

// Reads the workbooks of one build, keeping one page registry across them so page names stay
// unique, and writes table files. Every problem is logged and sets isError(); the caller must
// not ship anything from a build that has an error (the rows of a failed page are incomplete).
class ExcelBuilder {
 public:
  // Page layout: row headRow (at least 2) holds the property names, row headRow−1 the column
  // types, and the first leadCols columns are free.
  explicit ExcelBuilder(int headRow = ExcelTools::BACK_UP_ROW_NUM,
                        int leadCols = ExcelTools::BACK_UP_COL_NUM);

  struct ExcelPages {
    std::vector<std::string> pageNames;
    std::vector<PageRowsPtr> pageDatas;
  };

  // Reads every worksheet of the workbook at `excelName` and registers its pages; none when the
  // workbook cannot be opened or has no worksheets.
  std::optional<ExcelPages> readExcelFile(const std::string& excelName, const WorkbookOpener& open);
  // Reads one worksheet into rows; none when it has no data rows, no property column, a head
  // cell without its pair or an empty data cell. A cell that does not convert ends the page with
  // the rows built before it.
  std::optional<PageRows> readExcelPage(const std::string& fileName, const Worksheet& sheet);
  // The number of property columns: from startCol on, up to colNum columns, the run ends at the
  // first column whose type cell (row startRow−2) or name cell (row startRow−1) is empty, head
  // cells taken trimmed (headCell).
  static int JudgeEffCol(const std::string& excelName, const std::string& pageName,
                         const Worksheet& sheet, int startRow, int startCol, int colNum);
  // A head cell's text (a column type or a property name) without the white space around it
  // (ASCII, no-break and ideographic spaces), which an author cannot see; empty for an empty
  // cell.
  static std::string headCell(const Worksheet& sheet, int row, int col);
  // The column's letters as spreadsheet programs show them: 1 → "A", 28 → "AB".
  static std::string columnName(int col);

  // Checks every page-reference column of the pages read so far: the page its type names must be
  // a page of this build or one of `builtPages` (pages of table files built before). Each that
  // is neither is an error naming the workbook, the sheet and the type cell. Answers whether all
  // were found.
  bool checkReferences(const std::set<std::string, std::less<>>& builtPages);

  // The bytes of a table file of these pages (the caller puts them in place); none when a page
  // has no rows or a value cannot be written.
  std::optional<std::vector<char>> WriteExcelBytes(const std::vector<std::string>& pageNames,
                                                   const std::vector<PageRowsPtr>& pageDatas);
  // Writes one page; false (after the warning) when it has no rows. A row value that cannot be
  // written raises TableWriteError.
  static bool writePage(BinaryWriter& writer, const std::string& pageName, const PageRows* rows);

  bool isError() const { return mIsError; }

 private:
  void fail(const std::string& message);
  void reportConversionError(const std::string& fileName, const Worksheet& sheet,
                             const PageSchema& schema, int row,
                             const std::vector<std::optional<std::string>>& cells,
                             const std::exception& rowError);

  int mHeadRow;
  int mLeadCols;
  bool mIsError = false;
  std::map<std::string, PageRowsPtr> mPages;  // every page read in this build
  std::vector<std::string> mPageOrder;        // their names in reading order
};

}  // namespace tl
