// Reads a workbook authored as a folder of sheets: the manifest "sheets.txt" lists the sheet
// names in workbook order, one per line (blank lines skipped), and sheet NAME is the
// tab-separated file NAME.tsv beside it, laid out like a spreadsheet page. Texts are UTF-8 (a
// byte-order mark is ignored), lines end in LF or CRLF. A field that begins with a double quote
// is quoted as spreadsheet programs export it: "" inside stands for one quote, and tabs and line
// breaks may appear inside (a CRLF inside becomes LF, as in a saved workbook).
#pragma once

#include <string>
#include <string_view>

#include "tables/ExcelBuilder.h"

namespace tl {

class SheetFolderReader {
 public:
  static constexpr std::string_view kManifest = "sheets.txt";
  static constexpr std::string_view kSheetSuffix = ".tsv";

  // Raises WorkbookError naming the file and the line when the folder cannot be read.
  static Workbook read(const std::string& folder);
  // One sheet from its text; `file` names it in messages.
  static Worksheet parseSheet(std::string name, std::string_view text, const std::string& file);
};

}  // namespace tl
