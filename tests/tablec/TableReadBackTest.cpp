// Table files read back: `tablec dump` and the game's loader take and refuse the same files, and
// what the builder writes the game reads as it was authored.
#include <gtest/gtest.h>

#include <sstream>

#include <fmt/format.h>

#include "TablecTestSupport.h"
#include "engine/Log.h"
#include "tablec/TableBuild.h"
#include "tablec/TableDump.h"
#include "tables/ExcelTools.h"
#include "tables/TableFixtures.h"

namespace tl {
namespace {

using namespace tl::test;

std::vector<char> withByte(std::vector<char> bytes, char more) {
  bytes.push_back(more);
  return bytes;
}

std::vector<char> withoutLastByte(std::vector<char> bytes) {
  bytes.pop_back();
  return bytes;
}

// A page of one row whose heads say `columns` columns (none follow when it is 0 or less).
std::vector<char> pageWithColumnCount(int32_t columns) {
  BinaryWriter w;
  w.writeInt(1);
  w.writeString("P");
  w.writeInt(1);
  w.writeInt(columns);
  return w.takeBytes();
}

// The registry loads one file as the game loads a table resource; answers whether it was read
// whole.
bool gameReadsWhole(const std::vector<char>& bytes) {
  ExcelTools::reset();
  FileContent file("Book", bytes);
  ExcelTools::ReadExcelBytes(file);
  const bool whole = ExcelTools::mFailedExcels.empty() && !ExcelTools::mIsError;
  ExcelTools::reset();
  return whole;
}

TEST(TableReadBack, DumpAndTheGameRefuseTheSameFiles) {
  struct Case {
    const char* label;
    std::vector<char> bytes;
    std::string refusal;  // what dump logs; empty: dump shows the file
    bool gameReadsWhole;
  };
  TestPage twoColumns{"P", {"int", "int"}, {"id", "id"}, {{Value(int32_t{1}), Value(int32_t{2})}}};
  TestPage texts{
      "P", {"string"}, {"text"}, {{Value(std::string("ab"))}, {Value(std::string("cd"))}}};
  BinaryWriter negative;
  negative.writeInt(-1);
  BinaryWriter tooManyRows;
  tooManyRows.writeInt(1);
  tooManyRows.writeString("P");
  tooManyRows.writeInt(1000);
  tooManyRows.writeInt(1);
  tooManyRows.writeString("int");
  tooManyRows.writeString("id");
  tooManyRows.writeInt(1);
  const Case cases[] = {
      {"two pages", tableFile({idPage("P", {1, 2}), idPage("Q", {3})}), "", true},
      {"a page without rows at the end", tableFile({idPage("P", {1}), idPage("E", {})}), "", true},
      {"a page without rows before another", tableFile({idPage("E", {}), idPage("P", {1})}),
       "page 2 cannot be read at byte offset 10: page E has no rows, and the game reads no page "
       "after one without rows (1 of 2 pages left unread)",
       false},
      {"two pages of one name", tableFile({idPage("P", {1}), idPage("P", {2})}),
       "page P cannot be read at byte offset 25: an earlier page has this name; the game reads no "
       "page from here on (1 of 2 pages left unread)",
       false},
      {"a negative page count", negative.takeBytes(),
       "the page count cannot be read at byte offset 0: 页数为负! 页数:-1", false},
      {"rows without columns", pageWithColumnCount(0),
       "page P, its column heads cannot be read at byte offset 10: 表页有数据行但没有属性列!",
       false},
      {"more rows than the bytes can hold", tooManyRows.takeBytes(),
       "page P, its column heads cannot be read at byte offset 10: 行数超出剩余数据! 行数:1000",
       false},
      {"two columns of one name and type", tableFile({twoColumns}),
       "page P, its column heads cannot be read at byte offset 10: PageSchema "
       "同一类型的属性名重复！",
       false},
      {"a cut row", withoutLastByte(tableFile({texts})),
       "page P, row 1 cannot be read at byte offset 29: ", false},
      // The game stops after the last page; only dump, which shows files as the builder writes
      // them, minds what follows.
      {"a byte after the last page", withByte(tableFile({idPage("P", {1})}), 'x'),
       "the end of the file cannot be read at byte offset 25: 1 bytes after the last page", true},
  };
  const fs::path dir = scratchDir();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path file = dir / "Book.bytes";
    writeFile(file, std::string(c.bytes.begin(), c.bytes.end()));
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(log);

    std::ostringstream out;
    const int status = dumpTable(file, out);
    EXPECT_EQ(status, c.refusal.empty() ? 0 : 1) << out.str();
    if (!c.refusal.empty()) {
      EXPECT_TRUE(log.contains("tablec dump " + file.string() + ": " + c.refusal))
          << (log.entries().empty() ? "" : log.entries().back().message);
    }
    EXPECT_EQ(gameReadsWhole(c.bytes), c.gameReadsWhole);
  }
}

// Strings longer than 127 bytes take a length prefix of more than one byte: the text of each
// length, written by the builder in a string, a string[] and a universal column, reads back
// through the game's loader as it was authored.
TEST(TableReadBack, LongStringsReadBackAsAuthored) {
  struct Case {
    size_t length;
    std::string prefix;  // the length as the file holds it
  };
  const Case cases[] = {
      {127, "\x7F"},       {128, "\x80\x01"},       {200, "\xC8\x01"},
      {16383, "\xFF\x7F"}, {16384, "\x80\x80\x01"},
  };
  // Chinese (three bytes a character) with ASCII to make up the length, so a prefix that is off
  // by a byte cuts a character.
  const auto textOf = [](size_t length) {
    std::string text;
    while (text.size() + 3 <= length) text += "长";
    while (text.size() < length) text += 'a';
    return text;
  };
  std::string rows;
  for (const Case& c : cases) {
    const std::string text = textOf(c.length);
    rows += fmt::format("\t{}\t{}\t短|{}\t{}\n", c.length, text, text, text);
  }
  const fs::path dir = scratchDir();
  writeSheetFolder(
      dir / "Texts",
      {{"Texts", "\n\n\tint\tstring\tstring[]\tuniversal\n\tid\ttext\tparts\tany\n" + rows}});
  std::ostringstream progress;
  ASSERT_EQ(buildTables({(dir / "Texts").string()}, dir, progress), 0) << progress.str();
  const std::string bytes = readFile(dir / "Texts.bytes");
  for (const Case& c : cases) {
    const std::string text = textOf(c.length);
    EXPECT_NE(bytes.find(c.prefix + text), std::string::npos) << c.length;
  }

  ExcelTools::reset();
  FileContent file("Texts", std::vector<char>(bytes.begin(), bytes.end()));
  ExcelTools::ReadExcelBytes(file);
  EXPECT_TRUE(ExcelTools::mFailedExcels.empty());
  const ExcelTools::Page* page = ExcelTools::getPageData("Texts");
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].length);
    const UniversData& row = (*page)[i];
    const std::string text = textOf(cases[i].length);
    EXPECT_EQ(row.getID(), static_cast<int32_t>(cases[i].length));
    EXPECT_EQ(row.getString("text"), text);
    EXPECT_EQ(row.getStringArray("parts").toVector(), (std::vector<std::string>{"短", text}));
    EXPECT_EQ(row.getValueByIndex(3), Value(text));
  }
  ExcelTools::reset();
}

}  // namespace
}  // namespace tl
