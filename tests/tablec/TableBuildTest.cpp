/*
 * Runs whole table builds on workbooks written into scratch folders, then checks the table files,
 * their dump and the log. Most tests take the same path: page() lays out a sheet text,
 * writeSheetFolder puts it on disk, build() calls buildTables, and dump() or readFile() shows the
 * result. Failures are judged by the status 1, the logged messages and the unchanged output
 * folder, so a log sink has to be in place before the build or dump whose messages are checked.
 * The last test skips the files and hands a sheet to ExcelBuilder directly.
 */
#include "tablec/TableBuild.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "TablecTestSupport.h"
#include "engine/Log.h"
#include "tablec/TableDump.h"

namespace tl {
namespace {

using namespace tl::test;
using engine::LogLevel;

// A page of the standard layout: two free rows, the types, the names, then the data rows; the
// first column is free.
std::string page(const std::string& types, const std::string& names, const std::string& rows) {
  // The row and column numbers in the expected messages follow from this layout: types in row 3,
  // names in row 4, data from row 5, and the first property in column B (2). So page("int", "id",
  // "\t1\n") puts "int" in B3, "id" in B4 and "1" in B5.
  return "注释\n\n\t" + types + "\n\t" + names + "\n" + rows;
}

// Returns the status of buildTables, 0 for success and 1 for a failed build. The progress lines
// are handed out in both cases, but only to a caller that passes a string for them.
int build(const std::vector<fs::path>& workbooks, const fs::path& out,
          std::string* progress = nullptr) {
  std::vector<std::string> paths;
  for (const fs::path& p : workbooks) paths.push_back(p.string());
  std::ostringstream lines;
  const int status = buildTables(paths, out, lines);
  if (progress) *progress = lines.str();
  return status;
}

std::string dump(const fs::path& file) {
  std::ostringstream out;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failed dump the caller still gets what was printed so far.
  EXPECT_EQ(dumpTable(file, out), 0);
  return out.str();
}

TEST(TableBuild, AnXlsxWorkbookAndItsSheetFolderBuildTheSameTableFile) {
  const fs::path dir = scratchDir();
  writeXlsx(dir / "xlsx" / "Trade.xlsx", tradeWorkbook());
  writeSheetFolder(dir / "folder" / "Trade", tradeWorkbook());

  std::string progress;
  ASSERT_EQ(build({dir / "xlsx" / "Trade.xlsx"}, dir / "out1", &progress), 0);
  // The trailing slash is deliberate: a path that ends in one has an empty file name, yet the
  // output must still be called Trade.bytes.
  ASSERT_EQ(build({dir / "folder" / "Trade/"}, dir / "out2"), 0);
  const std::string bytes = readFile(dir / "out1" / "Trade.bytes");
  // Two empty strings would also compare equal, so the content is checked first.
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, readFile(dir / "out2" / "Trade.bytes"));
  EXPECT_EQ(filesIn(dir / "out1"), std::vector<std::string>{"Trade.bytes"});
  EXPECT_NE(progress.find("workbook " + (dir / "xlsx" / "Trade.xlsx").string()), std::string::npos);
  // Both sheet lines are searched as one piece, which also fixes their order and that nothing
  // stands between them.
  EXPECT_NE(progress.find("  sheet Goods: 2 rows\n  sheet Shop: 2 rows\n"), std::string::npos)
      << progress;
}

TEST(TableBuild, DumpShowsWhatWasWritten) {
  const fs::path dir = scratchDir();
  writeSheetFolder(dir / "Trade", tradeWorkbook());
  ASSERT_EQ(build({dir / "Trade"}, dir), 0);

  const std::string text = dump(dir / "Trade.bytes");
  // Each part is searched on its own, so the text before ": 2 pages" is left open. A line break
  // within a cell is shown as a backslash and n, which keeps a row on one line, and the empty
  // middle element of 甲||乙 must survive.
  const std::string expected[] = {
      ": 2 pages\n",
      "page Goods: 2 rows\n"
      "  columns:\tint id\tstring name\tfloat weight\tbool tradable\tint[] prices\tstring[] tags"
      "\tlong big\n"
      "  row 0:\t1\t金币\t0.5\tTrue\t1|2|3\t甲||乙\t1000000\n"
      "  row 1:\t2\t12\t0.1\tFalse\tnull\t他说\"走\"\\n然后\t-7\n",
      "page Shop: 2 rows\n"
      "  columns:\tint id\tGoods item\tGoods[] items\tvector3 pos\tstring note\n"
      "  row 0:\t10\t0\t0|1\t1|2.5|-3\t2.5\n"
      "  row 1:\t11\t-1\tnull\t0|0|0\tnull\n",
  };
  for (const std::string& part : expected) EXPECT_NE(text.find(part), std::string::npos) << text;
}

TEST(TableBuild, DumpReportsADamagedFileWithPageAndOffset) {
  const fs::path dir = scratchDir();
  writeSheetFolder(dir / "Trade", tradeWorkbook());
  ASSERT_EQ(build({dir / "Trade"}, dir), 0);
  const std::string good = readFile(dir / "Trade.bytes");
  engine::MemoryLogSink log;
  engine::ScopedLogSink scoped(log);

  // Every cut is refused without a crash.
  for (size_t len = 0; len < good.size(); ++len) {
    // Lengths run from 0, an empty file, to one byte short of the whole. The assertions are fatal
    // so that a fault shows once and not for thousands of lengths.
    writeFile(dir / "Cut.bytes", good.substr(0, len));
    std::ostringstream out;
    ASSERT_EQ(dumpTable(dir / "Cut.bytes", out), 1) << len;
    ASSERT_TRUE(log.contains(" cannot be read at byte offset ")) << len;
  }

  // A cut in the last row: the rows before it are printed, the message names the row.
  log.clear();
  writeFile(dir / "Cut.bytes", good.substr(0, good.size() - 1));
  std::ostringstream out;
  EXPECT_EQ(dumpTable(dir / "Cut.bytes", out), 1);
  EXPECT_NE(out.str().find("  row 0:\t10\t0"), std::string::npos) << out.str();
  // Only the last byte is gone, so the id 11 at the start of this row is still intact in the file.
  // It must not show all the same: a row is printed only after it has been read whole.
  EXPECT_EQ(out.str().find("  row 1:\t11"), std::string::npos) << out.str();
  EXPECT_TRUE(log.contains("tablec dump " + (dir / "Cut.bytes").string() +
                           ": page Shop, row 1 cannot be read at byte offset "))
      << (log.entries().empty() ? "" : log.entries().back().message);

  log.clear();
  // Offsets count from 0, so the first surplus byte stands at good.size().
  writeFile(dir / "Long.bytes", good + "x");
  EXPECT_EQ(dumpTable(dir / "Long.bytes", out), 1);
  EXPECT_TRUE(log.contains("the end of the file cannot be read at byte offset " +
                           std::to_string(good.size()) + ": 1 bytes after the last page"));
}

// One failing build: the workbooks it makes (in build order) and what the log must say; "@"
// stands for the scratch folder.
struct FailureCase {
  const char* label;
  // Receives the case's own folder, fills it and returns the workbook paths in build order.
  std::function<std::vector<fs::path>(const fs::path& dir)> make;
  // Each entry must be found in the log, after replaceAt has put the real folder in.
  std::vector<std::string> errors;
};

// A valid workbook that goes first in the failing builds, so there is a finished table that must
// be held back when the second one fails. Its page Goods is also what the reference and
// duplicate-name cases refer to.
fs::path goodFolder(const fs::path& dir) {
  return writeSheetFolder(dir / "Good",
                          {{"Goods", page("int\tstring", "id\tname", "\t1\t金币\n")}});
}

std::function<std::vector<fs::path>(const fs::path&)> badSheet(const std::string& tsv) {
  // The text is captured by value: the lambda runs later, in the test's loop, when the temporary
  // string made by page() is gone.
  return [tsv](const fs::path& dir) {
    return std::vector{goodFolder(dir), writeSheetFolder(dir / "Bad", {{"Items", tsv}})};
  };
}

std::string replaceAt(std::string text, const std::string& dir) {
  // Each search starts again at the front, so the folder path itself must not contain "@", or the
  // loop would not end.
  for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

TEST(TableBuild, AFailingBuildReportsWhereAndWritesNothing) {
  // Messages about data cells give the column as a number, those about head cells as a letter. In
  // "empty data cell" the second data line is row 6 and name is in column C, hence 第6 行3 列. In
  // "misspelled type" itn stands in C3, hence 第3行 C列. With the heads alone a sheet has 4 rows
  // while data starts at row 5, which is the 行数:4 起始行数:5 of "only the head rows".
  const FailureCase cases[] = {
      {"workbook that does not exist",
       [](const fs::path& dir) {
         return std::vector{goodFolder(dir), dir / "Bad.xlsx"};
       },
       {"@/Bad.xlsx: cannot be opened as an .xlsx workbook", "readExcel @/Bad.xlsx = null!"}},
      {"not a zip",
       [](const fs::path& dir) {
         writeFile(dir / "Bad.xlsx", "Goods\tid\n");
         return std::vector{goodFolder(dir), dir / "Bad.xlsx"};
       },
       {"@/Bad.xlsx: cannot be opened as an .xlsx workbook (Not a zip archive)",
        "readExcel @/Bad.xlsx = null!"}},
      {"shared string without the shared strings part",
       [](const fs::path& dir) {
         // The type "s" makes the value an index into the shared strings, so the 0 has nothing to
         // point to.
         writeZip(dir / "Bad.xlsx",
                  minimalXlsxParts(R"(<row r="3"><c r="B3" t="s"><v>0</v></c></row>)"));
         return std::vector{goodFolder(dir), dir / "Bad.xlsx"};
       },
       {"@/Bad.xlsx: part xl/worksheets/sheet1.xml: cell B3 refers to a shared string"}},
      {"only the head rows",
       badSheet(page("int", "id", "")),
       {"ExcelTools.readExcelPage 表页无数据或者行数不够!表页名:@/Bad/Items 行数:4 起始行数:5"}},
      {"empty data cell",
       badSheet(page("int\tstring", "id\tname", "\t1\tA\n\t2\n")),
       {"readExcelPage @/Bad/Items 第6 行3 列参数类型为空！ 属性名:name 最大行数:6"}},
      {"text in an int column",
       badSheet(page("int\tstring", "id\tname", "\t1\tA\n\tabc\tB\n")),
       {"Items 行:6 列:2 报错! 表格：@/Bad 表页:Items 属性名:id"}},
      {"page reference that is not an int",
       badSheet(page("int\tGoods", "id\titem", "\t1\tx\n")),
       {"Items 行:5 列:3 报错! 表格：@/Bad 表页:Items 属性名:item"}},
      {"bad part in a reference list",
       badSheet(page("int\tstring\tGoods[]", "id\tname\titems", "\t1\tA\t1|x|3\n")),
       {"Items 行:5 列:4 报错! 表格：@/Bad 表页:Items 属性名:items"}},
      {"universal cell without a value",
       badSheet(page("int\tuniversal", "id\tany", "\t1\tnull\n")),
       {"ExcelTools.writeExcelBytes Items ; "}},
      {"empty type cell under a name",
       badSheet(page("int\t\tstring", "id\tname\tnote", "\t1\tA\tN\n")),
       {"readExcelPage @/Bad/Items 第3行 C列 参数类型为空！ 属性名:name"}},
      {"type cell of spaces under a name",
       badSheet(page("int\t \u3000", "id\tname", "\t1\tA\n")),
       {"readExcelPage @/Bad/Items 第3行 C列 参数类型为空！ 属性名:name"}},
      {"empty first type cell",
       badSheet(page("\tint", "id\tname", "\t1\t2\n")),
       {"readExcelPage @/Bad/Items 第3行 B列 参数类型为空！ 属性名:id"}},
      {"no head cells at all",
       badSheet(page("", "", "\t1\n")),
       {"readExcelPage @/Bad/Items 第3行 B列 参数类型为空！ 属性名:null"}},
      {"empty name cell under a type",
       badSheet(page("int\tstring", "id", "\t1\tA\n")),
       {"readExcelPage @/Bad/Items 第4行 C列 属性名为空！ 参数类型:string"}},
      {"misspelled type",
       badSheet(page("int\titn", "id\tcount", "\t1\t2\n")),
       {"readExcelPage @/Bad/Items 第3行 C列 参数类型:itn 既不是基本类型，也不是已有的表页名！ "
        "属性名:count"}},
      {"reference list to a page that no workbook has",
       badSheet(page("int\tstring\tGood[]", "id\tname\titems", "\t1\tA\t0\n")),
       {"readExcelPage @/Bad/Items 第3行 D列 参数类型:Good[] 既不是基本类型，也不是已有的表页名！ "
        "属性名:items"}},
      {"page name used by an earlier workbook",
       [](const fs::path& dir) {
         return std::vector{goodFolder(dir),
                            writeSheetFolder(dir / "Bad", {{"Goods", page("int", "id", "\t2\n")}})};
       },
       {"表页名重复！ xlsx:@/Bad 表页名:Goods"}},
      {"two workbooks of one name",
       [](const fs::path& dir) {
         // The folders lie in different places and their pages, Goods and Other, do not clash.
         // Only the output name does, since it comes from the last part of the path.
         return std::vector{
             goodFolder(dir),
             writeSheetFolder(dir / "sub" / "Good", {{"Other", page("int", "id", "\t2\n")}})};
       },
       {"tablec: @/Good and @/sub/Good would both build Good.bytes"}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The pointer difference is the index of the case, which works because c is a reference into
    // the array. A folder for each case keeps the files of one out of the next.
    const fs::path dir = scratchDir() / std::to_string(&c - cases);
    const fs::path out = dir / "out";
    const std::vector<fs::path> workbooks = c.make(dir);
    // Stands for an earlier result under the name that most of the failing workbooks would write.
    writeFile(out / "Bad.bytes", "the table file of the last good build");
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(log);

    std::string progress;
    EXPECT_EQ(build(workbooks, out, &progress), 1);
    for (const std::string& error : c.errors)
      EXPECT_TRUE(log.contains(replaceAt(error, dir.string()))) << replaceAt(error, dir.string());
    // Good.bytes must be absent too: a builder that wrote each workbook as soon as it was done
    // would leave it here.
    EXPECT_EQ(filesIn(out), std::vector<std::string>{"Bad.bytes"});
    EXPECT_EQ(readFile(out / "Bad.bytes"), "the table file of the last good build");
    EXPECT_NE(progress.find("no table file was written"), std::string::npos);
  }
}

TEST(TableBuild, AColumnWithoutHeadEndsThePropertyColumnsAndHeadsAreTrimmed) {
  struct Case {
    const char* label;
    std::string tsv;
    std::string warning;  // empty: none
    std::string page;     // what dump shows of the page
  };
  // In the first case column C (3) has neither type nor name, so it ends the properties with a
  // warning, and "note" with its N in column D is dropped. A column with just one of the two
  // missing fails the build instead, as the cases of the test above show. Trimming covers the
  // ideographic space U+3000 and the no-break space U+00A0 as well as plain ones.
  const Case cases[] = {
      // The columns after the empty head are ignored, even their empty data cells.
      {"both head cells empty", page("int\t\tstring", "id\t\tnote", "\t1\t\tN\n"),
       "readExcelPage @/Book/Items 第3 列参数类型为空！",
       "page Items: 1 rows\n  columns:\tint id\n  row 0:\t1\n"},
      {"padded heads", page("int \t\u3000string[]", " id\tnames\u00A0", "\t1\ta|b\n"), "",
       "page Items: 1 rows\n  columns:\tint id\tstring[] names\n  row 0:\t1\ta|b\n"},
      {"head cells of spaces after the last column", page("int\t  ", "id\t ", "\t1\n"), "",
       "page Items: 1 rows\n  columns:\tint id\n  row 0:\t1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path dir = scratchDir() / c.label;
    writeSheetFolder(dir / "Book", {{"Items", c.tsv}});
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(log);

    ASSERT_EQ(build({dir / "Book"}, dir), 0);
    if (!c.warning.empty()) {
      EXPECT_TRUE(log.contains(replaceAt(c.warning, dir.string()), LogLevel::Warning));
    }
    const std::string text = dump(dir / "Book.bytes");
    EXPECT_NE(text.find(c.page), std::string::npos) << text;
  }
}

TEST(TableBuild, AReferenceMayNameAPageOfATableFileBuiltBefore) {
  const fs::path dir = scratchDir();
  ASSERT_EQ(build({goodFolder(dir)}, dir / "out"), 0);
  const fs::path shop = writeSheetFolder(
      dir / "Shop", {{"Shop", page("int\tGoods\tGoods[]", "id\titem\titems", "\t1\t0\t0\n")}});
  // Only Shop is built here. The type Goods can be resolved because Good.bytes from the first
  // build lies in the output folder.
  EXPECT_EQ(build({shop}, dir / "out"), 0);
  EXPECT_NE(
      dump(dir / "out" / "Shop.bytes").find("  columns:\tint id\tGoods item\tGoods[] items\n"),
      std::string::npos);

  // A table file that this build replaces counts only with what the build puts in it.
  engine::MemoryLogSink log;
  engine::ScopedLogSink scoped(log);
  writeSheetFolder(dir / "Good", {{"Wares", page("int", "id", "\t1\n")}});
  // Good.bytes on disk still holds the page Goods at this point, but this build would replace it
  // with one that has only Wares. Accepting the reference would leave Shop pointing at a page that
  // is gone.
  EXPECT_EQ(build({dir / "Good", shop}, dir / "out"), 1);
  EXPECT_TRUE(log.contains("readExcelPage " + shop.string() +
                           "/Shop 第3行 C列 参数类型:Goods 既不是基本类型，也不是已有的表页名！ "
                           "属性名:item"));
}

TEST(TableBuild, TableFilesBuiltByCMakeMatchTheBuilder) {
  const fs::path dir = scratchDir();
  ASSERT_EQ(build({fs::path(TL_TEST_DIR) / "fixtures" / "TlTiny"}, dir), 0);
  // Compared byte for byte, so a file left over from an older fixture or builder fails here.
  EXPECT_EQ(readFile(fs::path(TL_TABLE_FILES_DIR) / "TlTiny.bytes"),
            readFile(dir / "TlTiny.bytes"));
  EXPECT_NE(dump(dir / "TlTiny.bytes").find("page TlTiny: 2 rows"), std::string::npos);
}

TEST(ExcelBuilder, TheHeadRowAndLeadingColumnsAreParameters) {
  // Types in row 1, names in row 2, no free column.
  Worksheet sheet;
  sheet.name = "Items";
  sheet.setCell(1, 1, "int");
  sheet.setCell(1, 2, "string");
  sheet.setCell(2, 1, "id");
  sheet.setCell(2, 2, "name");
  sheet.setCell(3, 1, "7");
  sheet.setCell(3, 2, "七");
  // The names are in row 2, with the types one row above and the data right below, and no column
  // is skipped before the first property.
  ExcelBuilder builder(2, 0);

  const std::optional<PageRows> rows = builder.readExcelPage("Book", sheet);
  // Fatal, because the lines below dereference the optional and index its first row.
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  // Property indexes count from 0, while setCell counts columns from 1: index 0 is the cell set at
  // (3, 1).
  EXPECT_EQ((*rows)[0].getValueByIndex(0), Value(int32_t{7}));
  EXPECT_EQ((*rows)[0].getValueByIndex(1), Value(std::string("七")));
  EXPECT_FALSE(builder.isError());
}

}  // namespace
}  // namespace tl
