// Which table files the start-up load reports as not read whole. The application writes no save
// while any is listed, so a file listed wrongly costs the player nothing but a save, and a file
// missed costs the saved entries of its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixtures.h"
#include "tables/ExcelTools.h"
#include "tables/IOTools.h"

namespace tl {
namespace {

using test::idPage;
using test::TablesTest;
using test::TestPage;

const TestPage kEmpty{"Empty", {}, {}, {}};

std::vector<char> cut(std::vector<char> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST_F(TablesTest, FilesNotReadWholeAreListedOnce) {
  struct File {
    std::string name;
    std::vector<char> bytes;
  };
  struct Case {
    const char* what;
    std::vector<File> files;
    std::vector<std::string> failed;
  };
  const std::vector<char> twoPages = test::tableFile({idPage("P1", {1, 2}), idPage("P2", {3})});
  const std::vector<Case> cases = {
      {"whole files", {{"A", twoPages}, {"B", test::tableFile({idPage("Q", {4})})}}, {}},
      {"an empty last page loses nothing",
       {{"A", test::tableFile({idPage("P1", {1}), kEmpty})}},
       {}},
      {"an empty page before others leaves them unread",
       {{"A", test::tableFile({kEmpty, idPage("P1", {1})})}},
       {"A"}},
      {"a page whose name an earlier file took",
       {{"A", twoPages}, {"B", test::tableFile({idPage("P2", {9}), idPage("Q", {4})})}},
       {"B"}},
      {"cut to 10 bytes",
       {{"A", cut(twoPages, 10)}, {"B", test::tableFile({idPage("Q", {4})})}},
       {"A"}},
      {"cut inside its last row", {{"A", cut(twoPages, twoPages.size() - 1)}}, {"A"}},
      {"a page count beyond the bytes", {{"A", cut(twoPages, 4)}}, {"A"}},
      {"an empty file", {{"A", {}}}, {"A"}},
      {"two broken files, each once",
       {{"A", cut(twoPages, 10)}, {"B", test::tableFile({kEmpty, idPage("Q", {4})})}},
       {"A", "B"}},
  };
  for (const Case& c : cases) {
    ExcelTools::reset();
    std::filesystem::remove_all(mRoot / "Config");
    for (const File& f : c.files) addTableFile(f.name, f.bytes);
    ExcelTools::ReadAllExcelDatas();
    EXPECT_EQ(ExcelTools::mFailedExcels, c.failed) << c.what;
  }
  ExcelTools::clearExcel();
  EXPECT_TRUE(ExcelTools::mFailedExcels.empty());
}

TEST_F(TablesTest, OnlyBytesFilesAreTables) {
  // A stray copy beside a table sorts before it and shares its resource name.
  addTableFile("Hero", test::tableFile({idPage("HeroParam", {1, 2, 3})}));
  test::writeBytes(mRoot / "Config/Excel/Hero.bak", cut(test::tableFile({idPage("Old", {1})}), 10));
  test::writeBytes(mRoot / "Config/Excel/notes.txt", {'x'});
  const auto files = IOTools::loadAllExcelBytes();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0]->getName(), "Hero");

  ExcelTools::ReadAllExcelDatas();
  ASSERT_NE(ExcelTools::getPageData("HeroParam", true), nullptr);
  EXPECT_EQ(ExcelTools::getPageData("HeroParam")->size(), 3u);
  EXPECT_TRUE(ExcelTools::mFailedExcels.empty());
}

TEST_F(TablesTest, MissingPagesAreThoseNoFileRegistered) {
  addTableFile("A", test::tableFile({idPage("P1", {1}), kEmpty}));
  ExcelTools::ReadAllExcelDatas();
  const std::vector<std::string_view> asked = {"P2", "P1", "Empty", "Q"};
  EXPECT_EQ(ExcelTools::missingPages(asked), (std::vector<std::string>{"P2", "Empty", "Q"}));
}

}  // namespace
}  // namespace tl
