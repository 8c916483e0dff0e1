// Helpers for the table builder tests: scratch folders, sheet folders and .xlsx workbooks written
// the way spreadsheet programs write them (libxlsxwriter) or part by part (libzip).
#pragma once

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tl::test {

namespace fs = std::filesystem;

// This test process's scratch folder (removed when the tests end).
inline fs::path scratchRoot() {
  return fs::temp_directory_path() / ("tl_tablec_" + std::to_string(getpid()));
}

// A fresh, empty folder named after the running test.
inline fs::path scratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  const fs::path dir = scratchRoot() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

using Sheets = std::vector<std::pair<std::string, std::string>>;  // sheet name, .tsv text

// A sheet folder: the manifest in sheet order and one .tsv per sheet.
inline fs::path writeSheetFolder(const fs::path& folder, const Sheets& sheets) {
  std::string manifest;
  for (const auto& [name, tsv] : sheets) {
    manifest += name + "\n";
    writeFile(folder / (name + ".tsv"), tsv);
  }
  writeFile(folder / "sheets.txt", manifest);
  return folder;
}

// A zip archive of the given parts (name, bytes), stored as a spreadsheet program deflates them.
inline void writeZip(const fs::path& path,
                     const std::vector<std::pair<std::string, std::string>>& parts) {
  fs::create_directories(path.parent_path());
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << "zip_open " << error;
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

inline const char* kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// The parts of a minimal workbook of one sheet "Items" whose sheetData is `rows`; with
// `sharedStrings` the workbook declares and holds that shared strings part.
inline std::vector<std::pair<std::string, std::string>> minimalXlsxParts(
    const std::string& rows, const std::string* sharedStrings = nullptr) {
  std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
  if (sharedStrings)
    rels +=
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
  rels += "</Relationships>";
  std::vector<std::pair<std::string, std::string>> parts = {
      {"_rels/.rels", kRootRels},
      {"xl/workbook.xml",
       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
       R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
       R"(<sheets><sheet name="Items" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels", rels},
      {"xl/worksheets/sheet1.xml",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData></worksheet>"},
  };
  if (sharedStrings) parts.emplace_back("xl/sharedStrings.xml", *sharedStrings);
  return parts;
}

// One cell of a test workbook: its text as a sheet folder holds it, and how a spreadsheet
// program stores it in an .xlsx file.
struct TestCell {
  enum Kind { Number, Bool, Text, Rich };
  int row;  // 1-based
  int col;
  Kind kind;
  std::string text;
  std::vector<std::string> runs = {};  // Rich: the runs, joined they are `text`
};
using TestSheet = std::pair<std::string, std::vector<TestCell>>;

// The sheets written by libxlsxwriter: numbers as numbers, booleans as booleans, texts as
// shared strings, rich texts as runs with alternating bold.
inline void writeXlsx(const fs::path& path, const std::vector<TestSheet>& sheets) {
  fs::create_directories(path.parent_path());
  lxw_workbook* book = workbook_new(path.c_str());
  ASSERT_NE(book, nullptr);
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  for (const auto& [name, cells] : sheets) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
    for (const TestCell& cell : cells) {
      const lxw_row_t r = cell.row - 1;
      const lxw_col_t c = static_cast<lxw_col_t>(cell.col - 1);
      lxw_error error = LXW_NO_ERROR;
      if (cell.kind == TestCell::Number) {
        error = worksheet_write_number(sheet, r, c, std::stod(cell.text), nullptr);
      } else if (cell.kind == TestCell::Bool) {
        error = worksheet_write_boolean(sheet, r, c, cell.text == "True", nullptr);
      } else if (cell.kind == TestCell::Text) {
        error = worksheet_write_string(sheet, r, c, cell.text.c_str(), nullptr);
      } else {
        std::vector<std::string> runs = cell.runs;
        std::vector<lxw_rich_string_tuple> tuples(runs.size());
        std::vector<lxw_rich_string_tuple*> list;
        for (size_t i = 0; i < runs.size(); ++i) {
          tuples[i] = {i % 2 ? nullptr : bold, runs[i].data()};
          list.push_back(&tuples[i]);
        }
        list.push_back(nullptr);
        error = worksheet_write_rich_string(sheet, r, c, list.data(), nullptr);
      }
      ASSERT_EQ(error, LXW_NO_ERROR) << name << " " << cell.row << "," << cell.col;
    }
  }
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// The same sheets as a sheet folder, fields quoted as spreadsheet programs export them.
inline fs::path writeSheetFolder(const fs::path& folder, const std::vector<TestSheet>& sheets) {
  Sheets texts;
  for (const auto& [name, cells] : sheets) {
    std::vector<std::vector<std::string>> grid;
    for (const TestCell& cell : cells) {
      if (grid.size() < static_cast<size_t>(cell.row)) grid.resize(cell.row);
      auto& line = grid[cell.row - 1];
      if (line.size() < static_cast<size_t>(cell.col)) line.resize(cell.col);
      line[cell.col - 1] = cell.text;
    }
    std::string tsv;
    for (const auto& line : grid) {
      for (size_t c = 0; c < line.size(); ++c) {
        const std::string& field = line[c];
        if (c) tsv += '\t';
        if (field.find_first_of("\t\n\"") == std::string::npos) {
          tsv += field;
          continue;
        }
        tsv += '"';
        for (const char ch : field) tsv += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        tsv += '"';
      }
      tsv += "\r\n";
    }
    texts.emplace_back(name, tsv);
  }
  return writeSheetFolder(folder, texts);
}

// A small workbook of two pages that uses every kind of cell: numbers (one that a general
// number format would print with an exponent), booleans, plain and rich texts, Chinese, a text
// that needs quoting in a sheet folder, page references and reference lists.
inline std::vector<TestSheet> tradeWorkbook() {
  using C = TestCell;
  return {
      {"Goods",
       {{1, 1, C::Text, "物品表：测试用"},
        {3, 1, C::Text, "类型"},
        {3, 2, C::Text, "int"},
        {3, 3, C::Text, "string"},
        {3, 4, C::Text, "float"},
        {3, 5, C::Text, "bool"},
        {3, 6, C::Text, "int[]"},
        {3, 7, C::Text, "string[]"},
        {3, 8, C::Text, "long"},
        {4, 1, C::Text, "名字"},
        {4, 2, C::Text, "id"},
        {4, 3, C::Text, "name"},
        {4, 4, C::Text, "weight"},
        {4, 5, C::Text, "tradable"},
        {4, 6, C::Text, "prices"},
        {4, 7, C::Text, "tags"},
        {4, 8, C::Text, "big"},
        {5, 1, C::Text, "第一件"},
        {5, 2, C::Number, "1"},
        {5, 3, C::Rich, "金币", {"金", "币"}},
        {5, 4, C::Number, "0.5"},
        {5, 5, C::Bool, "True"},
        {5, 6, C::Text, "1|2|3"},
        {5, 7, C::Text, "甲||乙"},
        {5, 8, C::Number, "1000000"},
        {6, 2, C::Number, "2"},
        {6, 3, C::Number, "12"},
        {6, 4, C::Number, "0.1"},
        {6, 5, C::Bool, "False"},
        {6, 6, C::Text, "null"},
        {6, 7, C::Text, "他说\"走\"\n然后"},
        {6, 8, C::Number, "-7"}}},
      {"Shop", {{3, 2, C::Text, "int"},     {3, 3, C::Text, "Goods"},    {3, 4, C::Text, "Goods[]"},
                {3, 5, C::Text, "vector3"}, {3, 6, C::Text, "string"},   {4, 2, C::Text, "id"},
                {4, 3, C::Text, "item"},    {4, 4, C::Text, "items"},    {4, 5, C::Text, "pos"},
                {4, 6, C::Text, "note"},    {5, 2, C::Number, "10"},     {5, 3, C::Number, "0"},
                {5, 4, C::Text, "0|1"},     {5, 5, C::Text, "1|2.5|-3"}, {5, 6, C::Number, "2.5"},
                {6, 2, C::Number, "11"},    {6, 3, C::Number, "-1"},     {6, 4, C::Text, "null"},
                {6, 5, C::Text, "null"},    {6, 6, C::Text, "null"}}},
  };
}

}  // namespace tl::test
