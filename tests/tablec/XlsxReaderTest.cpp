/*
 * Checks workbook reading from three sides. A workbook saved by a library must give the same cells
 * as its sheet folder, hand-written archives pin down how single XML forms turn into cell text,
 * and broken or damaged files must end in a WorkbookError. The inputs are written to the running
 * test's scratch folder and read back through XlsxReader::read. The refusal tests catch
 * WorkbookError alone, so any other exception escapes and fails the test.
 */
#include "tablec/XlsxReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "TablecTestSupport.h"
#include "tablec/SheetFolderReader.h"
#include "tablec/WorkbookError.h"

namespace tl {
namespace {

using namespace tl::test;

TEST(XlsxReader, ReadsASavedWorkbookAsItsSheetFolderHoldsIt) {
  const fs::path dir = scratchDir();
  // Both forms come from the same cell list, so a difference between the two results comes from
  // the writing or the reading, not from the data.
  writeXlsx(dir / "Trade.xlsx", tradeWorkbook());
  writeSheetFolder(dir / "Trade", tradeWorkbook());

  const Workbook xlsx = XlsxReader::read((dir / "Trade.xlsx").string());
  const Workbook folder = SheetFolderReader::read((dir / "Trade").string());
  ASSERT_EQ(xlsx.sheets.size(), 2u);
  ASSERT_EQ(folder.sheets.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(xlsx.sheets[i].name, folder.sheets[i].name);
    // The whole cell maps are compared, so a cell that one reader stores and the other leaves out
    // also fails here.
    EXPECT_EQ(xlsx.sheets[i].cells, folder.sheets[i].cells) << xlsx.sheets[i].name;
    EXPECT_EQ(xlsx.sheets[i].lastRow, 6);
    EXPECT_EQ(xlsx.sheets[i].lastCol, folder.sheets[i].lastCol);
  }
  EXPECT_EQ(*xlsx.sheets[0].cell(5, 8), "1000000");
  // This cell was stored as the two runs 金 and 币, which the reader has to join.
  EXPECT_EQ(*xlsx.sheets[0].cell(5, 3), "金币");
}

TEST(XlsxReader, ReadsInlineStringsFormulaResultsAndCellsWithoutPositions) {
  const fs::path path = scratchDir() / "Inline.xlsx";
  // The sheet list puts Second before First, against both the sheet ids and the part names, so the
  // order of the result has to come from the list. One Target is relative to the xl folder and the
  // other starts with a slash, at the package root; both must resolve.
  writeZip(
      path,
      {
          {"_rels/.rels", kRootRels},
          {"xl/workbook.xml",
           R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
           R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
           R"(<sheets><sheet name="Second" sheetId="2" r:id="rId2"/>)"
           R"(<sheet name="First" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
          {"xl/_rels/workbook.xml.rels",
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
           R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
           R"(</Relationships>)"},
          {"xl/worksheets/sheet1.xml",
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
           R"(<row r="1"><c r="A1" t="inlineStr"><is><t>plain</t></is></c>)"
           R"(<c r="C1" t="inlineStr"><is><r><rPr><b/></rPr><t>ri</t></r>)"
           R"(<r><t xml:space="preserve">ch </t></r><rPh><t>ignored</t></rPh></is></c></row>)"
           R"(<row><c t="str"><f>A1&amp;"!"</f><v>plain!</v></c><c t="b"><v>1</v></c>)"
           R"(<c><v>1E-3</v></c><c s="1"/><c t="n"><v>2.1000000000000001</v></c></row>)"
           R"(<row r="5"><c r="B5" t="inlineStr"><is><t>a_x000D_b _x005F_x0041_</t></is></c>)"
           R"(</row></sheetData></worksheet>)"},
          {"xl/worksheets/sheet2.xml",
           R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           R"(<x:sheetData><x:row r="2"><x:c r="AB2" t="inlineStr"><x:is><x:t>far</x:t>)"
           R"(</x:is></x:c></x:row></x:sheetData></x:worksheet>)"},
      });

  const Workbook book = XlsxReader::read(path.string());
  ASSERT_EQ(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[0].name, "Second");
  // Column AB is 1 * 26 + 2 = 28. This sheet also puts a namespace prefix on its elements, which
  // must not hide them from the reader.
  EXPECT_EQ(book.sheets[0].cells, (std::map<std::pair<int, int>, std::string>{{{2, 28}, "far"}}));
  const Worksheet& first = book.sheets[1];
  EXPECT_EQ(first.name, "First");
  // The second row has no number and follows row 1, so it becomes row 2, and its cells count up
  // from column 1. The empty styled cell still takes column 4, which puts 2.1 in column 5. The
  // phonetic text in rPh is left out of "rich ". In the last cell _x000D_ decodes to a carriage
  // return, while _x005F_ is an escaped underscore, so the x0041_ after it stays plain text
  // instead of becoming "A".
  EXPECT_EQ(first.cells, (std::map<std::pair<int, int>, std::string>{
                             {{1, 1}, "plain"},
                             {{1, 3}, "rich "},
                             {{2, 1}, "plain!"},
                             {{2, 2}, "True"},
                             {{2, 3}, "0.001"},
                             {{2, 5}, "2.1"},
                             {{5, 2}, "a\rb _x0041_"},
                         }));
  // The two limits come from different cells: row 5 from B5 and column 5 from the 2.1 in row 2.
  EXPECT_EQ(first.lastRow, 5);
  EXPECT_EQ(first.lastCol, 5);
  EXPECT_EQ(first.cell(2, 4), nullptr);  // formatted but empty
}

// One refusal case: write creates the file, or does nothing to leave it absent, and each fragment
// must occur in the error message. The label also serves as the file name, so it must not contain
// a slash.
struct BrokenCase {
  const char* label;
  std::function<void(const fs::path&)> write;
  std::vector<std::string> fragments;
};

using Parts = std::vector<std::pair<std::string, std::string>>;

// Replaces the named part, or removes it when bytes is null. The list is taken by value, so the
// caller's parts stay as they were; a replacement moves to the end of the list.
Parts withPart(Parts parts, const std::string& name, const std::string* bytes) {
  std::erase_if(parts, [&](const auto& p) { return p.first == name; });
  if (bytes) parts.emplace_back(name, *bytes);
  return parts;
}

// The lambda holds its own copy of the parts, because the list passed in is usually a temporary
// that is gone by the time the archive is written.
std::function<void(const fs::path&)> zipOf(const Parts& parts) {
  return [parts](const fs::path& p) { writeZip(p, parts); };
}

TEST(XlsxReader, RefusesBrokenWorkbooksNamingTheFileAndThePart) {
  const std::string sst = R"(<sst><si><t>only</t></si></sst>)";
  // Index 3 serves two kinds of case: without a shared strings part it cannot be looked up at all,
  // and with the one-entry table above it is out of range.
  const std::string stringCell = R"(<row r="5"><c r="B5" t="s"><v>3</v></c></row>)";
  const std::string badXml = "<worksheet><sheetData><row>";
  // Declares rId9, while the minimal workbook's sheet asks for rId1.
  const std::string otherRel =
      R"(<Relationships><Relationship Id="rId9" Type="x/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
  const BrokenCase cases[] = {
      {"not a zip",
       [](const fs::path& p) { writeFile(p, "just text"); },
       {"cannot be opened as an .xlsx workbook", "Not a zip archive"}},
      {"no such file", [](const fs::path&) {}, {"cannot be opened", "No such file"}},
      {"no package relationships",
       zipOf(withPart(minimalXlsxParts(""), "_rels/.rels", nullptr)),
       {"part _rels/.rels: is missing"}},
      {"no workbook part",
       zipOf(withPart(minimalXlsxParts(""), "xl/workbook.xml", nullptr)),
       {"part xl/workbook.xml: is missing"}},
      {"sheet not XML",
       zipOf(withPart(minimalXlsxParts(""), "xl/worksheets/sheet1.xml", &badXml)),
       {"part xl/worksheets/sheet1.xml: is not well-formed XML"}},
      {"sheet relationship missing",
       zipOf(withPart(minimalXlsxParts(""), "xl/_rels/workbook.xml.rels", &otherRel)),
       {"part xl/workbook.xml: sheet Items refers to relationship rId1"}},
      {"shared string without a shared strings part",
       zipOf(minimalXlsxParts(stringCell)),
       {"part xl/worksheets/sheet1.xml: cell B5 refers to a shared string",
        "shared strings part is not declared"}},
      {"shared strings part declared but missing",
       zipOf(withPart(minimalXlsxParts(stringCell, &sst), "xl/sharedStrings.xml", nullptr)),
       {"cell B5 refers to a shared string", "xl/sharedStrings.xml is missing"}},
      {"shared string index out of range",
       zipOf(minimalXlsxParts(stringCell, &sst)),
       {"sheet Items, cell B5 refers to shared string 3, but there are 1"}},
      {"bad cell reference",
       zipOf(minimalXlsxParts(R"(<row><c r="B0"><v>1</v></c></row>)")),
       {"sheet Items, \"B0\" is not a cell reference"}},
      {"bad number",
       zipOf(minimalXlsxParts(R"(<row><c r="A1"><v>1,5</v></c></row>)")),
       {"cell A1 holds the number \"1,5\""}},
      {"bad boolean",
       zipOf(minimalXlsxParts(R"(<row><c r="C2" t="b"><v>yes</v></c></row>)")),
       {"cell C2 holds the boolean \"yes\""}},
  };
  const fs::path dir = scratchDir();
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path path = dir / (std::string(c.label) + ".xlsx");
    c.write(path);
    try {
      XlsxReader::read(path.string());
      // Reached when the read returned without throwing. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
      const std::string what = e.what();
      // The message has to open with the full path, so the author can tell which workbook is
      // meant.
      EXPECT_TRUE(what.starts_with(path.string() + ": ")) << what;
      for (const std::string& f : c.fragments) EXPECT_NE(what.find(f), std::string::npos) << what;
    }
  }
}

TEST(XlsxReader, DamagedArchivesAreRefusedNotCrashedOn) {
  const fs::path dir = scratchDir();
  writeXlsx(dir / "Trade.xlsx", tradeWorkbook());
  const std::string good = readFile(dir / "Trade.xlsx");
  const fs::path damaged = dir / "Damaged.xlsx";
  int refused = 0;
  // A read that succeeds is accepted too, since a changed byte may lie where it does not affect
  // the result. The test demands that a failure arrives as a WorkbookError.
  const auto attempt = [&](const std::string& bytes) {
    writeFile(damaged, bytes);
    try {
      XlsxReader::read(damaged.string());
    } catch (const WorkbookError&) {
      ++refused;
    }
  };
  for (size_t at = 0; at < good.size(); at += 23) {
    std::string bytes = good;
    // XOR with a nonzero mask changes the byte whatever its value, so each attempt really differs
    // from the good file.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    attempt(bytes);
  }
  // Cuts the file at evenly spaced lengths, starting with an empty file. The step is a
  // whole-number division, so a file shorter than 16 bytes would give step 0 and an endless loop.
  for (size_t len = 0; len < good.size(); len += good.size() / 16) attempt(good.substr(0, len));
  // A lower bound, because the number of byte changes that go unnoticed depends on the archive's
  // layout.
  EXPECT_GT(refused, 16);
}

}  // namespace
}  // namespace tl
