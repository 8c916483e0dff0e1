// RingsFixture: the game data started on the test pack with a few rows added to its formulas,
// automatic formulas and custom parameters, rows that run in rings when they are played:
//
//   formulas      95 reads itself (95 + 1); 96 reads 97 and 97 reads 96 (96 + 1, 97 * 2);
//                 98 reads formula 1 twice (no ring); 90 = global 3090 + 1; 91 = global 3092;
//                 92 = global 3086; 99 reads formula 1 and formula 9999, which does not exist
//   automatic     90 writes formula 90 into 3090 whenever 3090 changes (93190): it never settles;
//                 91 writes formula 91 into 3091 whenever 3091 or 3092 changes (93191, 93192): it
//                 settles at once; 92 writes formula 92 into 3085 whenever 3086 changes (93186)
//   connected     global 3080 → 3081 → 3080; global 3082 → 3082; hero 3083 → 3084 → 3083;
//                 global 3085 → 3086 (no ring: 3086 comes back to 3085 only by a broadcast)
//
// The pack's table files are copied to a folder of the test, the rows appended to their pages,
// and everything is loaded again from there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pack/PackFixture.h"
#include "tables/FileContent.h"
#include "tables/TableFixtures.h"

namespace tl::testing {

// The pages of a table file, as test pages that can be written again.
inline std::vector<test::TestPage> readTablePages(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FileContent file(path.stem().string(), std::move(bytes));
  std::vector<test::TestPage> pages(static_cast<size_t>(file.readInt()));
  for (test::TestPage& page : pages) {
    page.name = file.readString();
    const int32_t rows = file.readInt();
    if (rows <= 0) continue;
    const int32_t columns = file.readInt();
    for (int32_t c = 0; c < columns; ++c) {
      page.types.push_back(file.readString());
      page.names.push_back(file.readString());
    }
    for (int32_t r = 0; r < rows; ++r) {
      std::vector<Value>& row = page.rows.emplace_back();
      for (const std::string& type : page.types) row.push_back(file.read(type));
    }
  }
  return pages;
}

class RingsFixture : public PackFixture {
 protected:
  using Ints = std::vector<int32_t>;
  using IntLists = std::vector<std::vector<int32_t>>;
  using Strings = std::vector<std::string>;
  // A row by column name; a column it leaves out is empty.
  using Row = std::map<std::string, Value>;

  void SetUp() override {
    PackFixture::SetUp();
    mRoot = std::filesystem::temp_directory_path() /
            ("tl_rings_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(getpid()));
    std::filesystem::remove_all(mRoot);
    std::filesystem::create_directories(mRoot);
    std::filesystem::copy(std::filesystem::path(TL_PACK_RESOURCES) / "Config", mRoot / "Config",
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path excel = mRoot / "Config" / "Excel";

    appendRows(excel / "Calculate.bytes", "Calculate",
               {
                   formula(95, {{100, 95}, {-3, 1}}, {"+"}),
                   formula(96, {{100, 97}, {-3, 1}}, {"+"}),
                   formula(97, {{100, 96}, {-3, 2}}, {"*"}),
                   formula(98, {{100, 1}, {100, 1}}, {"+"}),
                   formula(90, {{3, 3090}, {-3, 1}}, {"+"}),
                   formula(91, {{3, 3092}}, {}),
                   formula(92, {{3, 3086}}, {}),
                   formula(99, {{100, 1}, {100, 9999}}, {"+"}),
               });
    appendRows(excel / "AutoCalc.bytes", "AutoCalculate",
               {
                   automatic(90, {3, 3090}, 90, {93190}),
                   automatic(91, {3, 3091}, 91, {93191, 93192}),
                   automatic(92, {3, 3085}, 92, {93186}),
               });
    appendRows(excel / "CustomParams.bytes", "CustomParam_Global",
               {
                   param(3080, 3081),
                   param(3081, 3080),
                   param(3082, 3082),
                   param(3085, 3086),
                   param(3086, -1, {93186}),
                   param(3090, -1, {93190}),
                   param(3091, -1, {93191}),
                   param(3092, -1, {93192}),
               });
    appendRows(excel / "CustomParams.bytes", "CustomParam_Hero",
               {param(3083, 3084), param(3084, 3083)});
    // A hero parameter starts from the hero's column of its name.
    for (const int32_t id : {3083, 3084}) addColumn(excel / "Hero.bytes", "HeroParam", id);

    // Started again on the copy, as PackFixture starts on the pack.
    resetProcessState();
    engine::resources().setRoot(mRoot);
    loadContent();
  }

  void TearDown() override {
    PackFixture::TearDown();
    std::filesystem::remove_all(mRoot);
  }

  static Row formula(int32_t id, IntLists sources, Strings operators) {
    return {{"id", id},
            {"valueParams", std::move(sources)},
            {"operateFlags", operators.empty() ? Value() : Value(std::move(operators))}};
  }
  static Row automatic(int32_t id, Ints location, int32_t formulaID, Ints broadcasts) {
    return {{"id", id},
            {"locationParams", std::move(location)},
            {"calculateID", formulaID},
            {"broadcasts", std::move(broadcasts)}};
  }
  // An integer parameter, not saved, with its connection and broadcasts.
  static Row param(int32_t id, int32_t connected, Ints broadcasts = {}) {
    return {{"id", id},
            {"name", "p" + std::to_string(id)},
            {"nickname", "p" + std::to_string(id)},
            {"type", 3},
            {"save", false},
            {"broadcastID", broadcasts.empty() ? Value() : Value(std::move(broadcasts))},
            {"conneceID", connected}};
  }

  // An int column named after parameter id, 0 in every row.
  static void addColumn(const std::filesystem::path& file, const std::string& pageName,
                        int32_t id) {
    std::vector<test::TestPage> pages = readTablePages(file);
    bool found = false;
    for (test::TestPage& page : pages) {
      if (page.name != pageName) continue;
      found = true;
      page.types.push_back("int");
      page.names.push_back("p" + std::to_string(id));
      for (std::vector<Value>& row : page.rows) row.emplace_back(int32_t{0});
    }
    ASSERT_TRUE(found) << pageName;
    test::writeBytes(file, test::tableFile(pages));
  }

  static void appendRows(const std::filesystem::path& file, const std::string& pageName,
                         const std::vector<Row>& rows) {
    std::vector<test::TestPage> pages = readTablePages(file);
    bool found = false;
    for (test::TestPage& page : pages) {
      if (page.name != pageName) continue;
      found = true;
      for (const Row& row : rows) {
        std::vector<Value>& values = page.rows.emplace_back();
        for (const std::string& column : page.names) {
          const auto it = row.find(column);
          values.push_back(it == row.end() ? Value() : it->second);
        }
      }
    }
    ASSERT_TRUE(found) << pageName;
    test::writeBytes(file, test::tableFile(pages));
  }

  bool anyError() const {
    for (const auto& entry : mLog.entries())
      if (entry.level == engine::LogLevel::Error) return true;
    return false;
  }

  std::filesystem::path mRoot;
};

}  // namespace tl::testing
