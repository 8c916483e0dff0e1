/*
 * Feeds tab-separated texts and sheet folders to SheetFolderReader and checks the cells, the sheet
 * order and the words of the refusals. The text cases go straight to parseSheet, with the file
 * name passed only for messages. The folder cases write a manifest, sheets.txt, beside .tsv files
 * in a scratch folder and go through read. A refusal must arrive as a WorkbookError, and the tests
 * look for a part of its message, so other words may stand around it.
 */
#include "tablec/SheetFolderReader.h"

#include <gtest/gtest.h>

#include "TablecTestSupport.h"
#include "engine/Log.h"
#include "tablec/WorkbookError.h"

namespace tl {
namespace {

using namespace tl::test;
using Cells = std::map<std::pair<int, int>, std::string>;

struct TsvCase {
  const char* label;
  std::string text;
  // Keyed by {row, column}, both from 1. An empty field has no entry, so the comparison fails if
  // the parser stores an empty string for one.
  Cells cells;
  // Counts sheet rows, not text lines: a line break inside quotes starts no new row, so "z" after
  // the two-line field "one\ntwo" is in row 2. An empty file gives 0.
  int lastRow;
  int lastCol;
};

TEST(SheetFolderReader, ParsesTabSeparatedSheetsAsSpreadsheetProgramsExportThem) {
  const TsvCase cases[] = {
      {"plain", "a\tb\nc\td\n", {{{1, 1}, "a"}, {{1, 2}, "b"}, {{2, 1}, "c"}, {{2, 2}, "d"}}, 2, 2},
      {"byte-order mark and CRLF",
       "\xEF\xBB\xBF"
       "a\tb\r\nc\r\n",
       {{{1, 1}, "a"}, {{1, 2}, "b"}, {{2, 1}, "c"}},
       2,
       2},
      {"no line end at the end", "a\n\tb", {{{1, 1}, "a"}, {{2, 2}, "b"}}, 2, 2},
      {"tab and line break inside quotes",
       "\"x\ty\"\t\"one\ntwo\"\nz\n",
       {{{1, 1}, "x\ty"}, {{1, 2}, "one\ntwo"}, {{2, 1}, "z"}},
       2,
       2},
      {"doubled quotes",
       "\"say \"\"hi\"\"\"\t\"\"\"\"\n",
       {{{1, 1}, "say \"hi\""}, {{1, 2}, "\""}},
       1,
       2},
      {"a quote after the start is literal",
       "a\"b\tc\"\n",
       {{{1, 1}, "a\"b"}, {{1, 2}, "c\""}},
       1,
       2},
      {"CRLF inside quotes is a line feed",
       "\"p\r\nq\"\r\nr\r\n",
       {{{1, 1}, "p\nq"}, {{2, 1}, "r"}},
       2,
       1},
      {"empty fields and lines keep their places",
       "\t\tx\n\n\"\"\ty\t\n",
       {{{1, 3}, "x"}, {{3, 2}, "y"}},
       3,
       3},
      {"Chinese text", "类型\t名字\n", {{{1, 1}, "类型"}, {{1, 2}, "名字"}}, 1, 2},
      {"empty file", "", {}, 0, 0},
  };
  for (const TsvCase& c : cases) {
    SCOPED_TRACE(c.label);
    const Worksheet sheet = SheetFolderReader::parseSheet("S", c.text, "S.tsv");
    EXPECT_EQ(sheet.cells, c.cells);
    EXPECT_EQ(sheet.lastRow, c.lastRow);
    EXPECT_EQ(sheet.lastCol, c.lastCol);
  }
}

TEST(SheetFolderReader, RefusesMalformedSheetTextsNamingTheFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\n\"open\tfield\n", "S.tsv: line 2: the quoted field of column 1 is not closed"},
      {"a\tb\n\t\"x\"y\n", "S.tsv: line 2: text after the closing quote of column 2"},
      {"ok\n\xC9\xCC\xC6\xB7\n", "S.tsv: line 2: not UTF-8 text"},  // GBK
      {"\xFF\xFE"
       "a",
       "S.tsv: line 1: not UTF-8 text"},  // UTF-16
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    try {
      SheetFolderReader::parseSheet("S", text, "S.tsv");
      // Without this a text that parses would pass, since the catch block would not run.
      ADD_FAILURE() << "parsed";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(SheetFolderReader, ReadsSheetsInManifestOrder) {
  const fs::path dir = scratchDir() / "Book";
  // Zeta comes before Alpha, so a reader that sorted names would fail. The byte-order mark, CRLF,
  // blank line and padding must not end up in a name.
  writeFile(dir / "sheets.txt", "\xEF\xBB\xBFZeta\r\n\r\n  Alpha \r\n");
  writeFile(dir / "Alpha.tsv", "a\n");
  writeFile(dir / "Zeta.tsv", "z\n");
  // An unlisted sheet only earns a warning and stays out of the book.
  writeFile(dir / "Forgotten.tsv", "f\n");
  engine::MemoryLogSink log;
  engine::ScopedLogSink scoped(log);

  const Workbook book = SheetFolderReader::read(dir.string());
  EXPECT_EQ(book.path, dir.string());
  ASSERT_EQ(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[0].name, "Zeta");
  EXPECT_EQ(*book.sheets[0].cell(1, 1), "z");
  EXPECT_EQ(book.sheets[1].name, "Alpha");
  EXPECT_TRUE(log.contains((dir / "Forgotten.tsv").string() + " is not listed in",
                           engine::LogLevel::Warning));
}

TEST(SheetFolderReader, RefusesFoldersWhoseManifestDoesNotMatch) {
  const fs::path dir = scratchDir();
  writeFile(dir / "NoManifest" / "A.tsv", "a\n");
  writeFile(dir / "Unlisted" / "sheets.txt", "A\nB\n");
  writeFile(dir / "Unlisted" / "A.tsv", "a\n");
  writeFile(dir / "BadName" / "sheets.txt", "../A\n");
  const std::pair<std::string, std::string> cases[] = {
      {"NoManifest", "NoManifest: has no manifest sheets.txt"},
      {"Unlisted", "Unlisted/sheets.txt: line 2: sheet B has no file"},
      {"BadName", "BadName/sheets.txt: line 1: \"../A\" cannot be a sheet name"},
  };
  for (const auto& [folder, message] : cases) {
    SCOPED_TRACE(folder);
    try {
      SheetFolderReader::read((dir / folder).string());
      ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tl
