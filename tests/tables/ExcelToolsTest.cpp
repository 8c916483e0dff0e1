/*
 * Tests how ExcelTools loads table files, finds their pages and rows, and turns some pages into
 * language entries and custom parameters. Test pages are encoded by test::tableFile and reach the
 * loader in three ways: registered with addTableFile and loaded together by ReadAllExcelDatas,
 * passed singly to the fixture's readFile, or read from a path on disk. The results are kept in
 * static state of ExcelTools, so the checks after a load go through its static functions and
 * members. Expected failures are checked through the log as well as the return value.
 */
#include "tables/ExcelTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixtures.h"
#include "tables/CustomParam.h"
#include "tables/ExcelLanguageNormalData.h"
#include "util/Errors.h"

namespace tl {
namespace {

using engine::LogLevel;
using test::TablesTest;
using test::TestPage;

// A page of ids with a second column, "kind": the id's parity.
TestPage idKindPage(const std::string& name, std::vector<int32_t> ids) {
  TestPage page{name, {"int", "int"}, {"id", "kind"}, {}};
  // Ids 10 and 11 give the rows {10, 0} and {11, 1}. A negative odd id would get kind -1, so the
  // lookup tests keep to positive ids.
  for (const int32_t id : ids) page.rows.push_back({id, id % 2});
  return page;
}

std::vector<std::string> pageNames(std::string_view file) {
  // The names come in reading order, and a file that was not loaded throws MissingKeyError.
  return ExcelTools::getExcelFilePageNameList(file);
}

// ---- loading ---------------------------------------------------------------------------------

TEST_F(TablesTest, AllTableFilesLoadUnderTheirNames) {
  addTableFile("Goods",
               test::tableFile({idKindPage("Goods", {1, 2}), idKindPage("GoodsCondition", {5})}));
  // The folder is not part of the table's name: this file is looked up as World below.
  addTableFile("sub/World", test::tableFile({idKindPage("WorldData", {10})}));
  ExcelTools::ReadAllExcelDatas();
  EXPECT_EQ(pageNames("Goods"), (std::vector<std::string>{"Goods", "GoodsCondition"}));
  EXPECT_EQ(pageNames("World"), (std::vector<std::string>{"WorldData"}));
  EXPECT_EQ(ExcelTools::getPageData("Goods")->size(), 2u);
  // A row carries the name of its file, World, not that of its page, WorldData.
  EXPECT_EQ(ExcelTools::getPageData("WorldData")->front().excelName(), "World");
  const auto datas = ExcelTools::GetExcelDatas("Goods");
  ASSERT_EQ(datas.size(), 2u);
  // Equal pointers show that both lookups hand out the same page object, not copies.
  EXPECT_EQ(datas[1], ExcelTools::getPageData("GoodsCondition"));
  EXPECT_FALSE(ExcelTools::mIsError);
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(TablesTest, APageWithoutRowsEndsItsFile) {
  // Second has neither columns nor rows. Reading stops there, so Third is lost although its
  // content is intact.
  readFile("Book", test::tableFile({idKindPage("First", {1}), TestPage{"Second", {}, {}, {}},
                                    idKindPage("Third", {3})}));
  EXPECT_EQ(ExcelTools::getPageData("First")->size(), 1u);
  // The empty page's name is recorded even though no page data is kept for it, which is why the
  // message counts 2 of 3 pages as read.
  EXPECT_EQ(pageNames("Book"), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(ExcelTools::getPageData("Second", true), nullptr);
  EXPECT_EQ(ExcelTools::getPageData("Third", true), nullptr);
  // The pages after it are not gone from the content, so the file was not read whole.
  EXPECT_TRUE(logged("ExcelTools.ReadExcelBytes 表格:Book 未读完! 共3页 已读2页"));
  EXPECT_EQ(errorCount(), 1);
}

TEST_F(TablesTest, TheFirstFileOfADuplicatePageWins) {
  addTableFile("A", test::tableFile({idKindPage("Shared", {1})}));
  // B repeats a page of A with other ids, so the id found below tells whose rows were kept.
  addTableFile("B", test::tableFile({idKindPage("Shared", {2, 3}), idKindPage("AfterIt", {4})}));
  ExcelTools::ReadAllExcelDatas();
  EXPECT_TRUE(logged("ExcelTools.readPage 表页名重复！ 表页名:Shared"));
  EXPECT_EQ(ExcelTools::getPageData("Shared")->front().getID(), 1);
  // The duplicate also ends the reading of B, so the page after it is not loaded.
  EXPECT_EQ(ExcelTools::getPageData("AfterIt", true), nullptr);
  // B still lists Shared as its page, although the rows found under that name are A's.
  EXPECT_EQ(pageNames("B"), (std::vector<std::string>{"Shared"}));
}

TEST_F(TablesTest, APageWithARepeatedColumnIsAbandonedWithItsFile) {
  // The fault is in the middle page, so the checks can tell what happens to the pages on either
  // side of it.
  readFile("Book", test::tableFile({idKindPage("Good", {1}),
                                    TestPage{"Bad", {"int", "int"}, {"id", "id"}, {{1, 2}}},
                                    idKindPage("Later", {2})}));
  // Pages read before the bad one stay available.
  EXPECT_NE(ExcelTools::getPageData("Good"), nullptr);
  EXPECT_EQ(ExcelTools::getPageData("Bad", true), nullptr);
  EXPECT_EQ(ExcelTools::getPageData("Later", true), nullptr);
  EXPECT_TRUE(logged("ExcelTools.readPage 读取出错! 表格:Book 表页:Bad.  共1行"));
  EXPECT_TRUE(logged("属性名:id"));
  EXPECT_TRUE(ExcelTools::mIsError);
  // Clearing resets the error flag and drops the pages already loaded.
  ExcelTools::clearExcel();
  EXPECT_FALSE(ExcelTools::mIsError);
  EXPECT_EQ(ExcelTools::getPageData("Good", true), nullptr);
}

TEST_F(TablesTest, NoTableFilesBuildNothing) {
  ExcelTools::ReadAllExcelDatas();
  EXPECT_TRUE(ExcelTools::mExcelUniversDic.empty());
  // Having no custom parameter file at all must not be reported as a warning.
  EXPECT_FALSE(logged("CustomParams", LogLevel::Warning));
}

TEST_F(TablesTest, AFileOnDiskReadsEveryPage) {
  const auto path = mRoot / "disk" / "Disk.bytes";
  test::writeBytes(path, test::tableFile({idKindPage("D1", {1}), TestPage{"D2", {}, {}, {}},
                                          idKindPage("D3", {3})}));
  // Unlike the readFile case above, reading from a path goes on past a page without rows, so D3 is
  // loaded. The table name is the file name without folder and extension.
  ExcelTools::readExcelBytes(path.string());
  EXPECT_EQ(pageNames("Disk"), (std::vector<std::string>{"D1", "D2", "D3"}));
  EXPECT_NE(ExcelTools::getPageData("D3"), nullptr);
}

// ---- lookup ----------------------------------------------------------------------------------

class Lookup : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Id 11 appears twice in P, at indexes 1 and 3, to show which row a lookup picks. NoId has no
    // id column, for the lookup that must throw.
    readFile("Book", test::tableFile({idKindPage("P", {10, 11, 12, 11}),
                                      TestPage{"NoId", {"int"}, {"kind"}, {{1}}}}));
    // Drops what loading logged, so the tests see just the messages of their own lookups.
    mLog.clear();
  }
};

TEST_F(Lookup, RowsByIndex) {
  EXPECT_EQ(ExcelTools::getUDataByIndex("P", 3)->getID(), 11);
  // With four rows the valid indexes are 0 to 3, so 4 is the first one out of range.
  EXPECT_EQ(ExcelTools::getUDataByIndex("P", 4), nullptr);
  EXPECT_TRUE(logged("ExcelTools.getUDataByIndex 获取数据越界！ 表页名:P 总行数:4 访问索引:4"));
  EXPECT_EQ(ExcelTools::getUDataByIndex("P", -1), nullptr);
  EXPECT_TRUE(logged("总行数:4 访问索引:-1"));
  // An unknown page gives null like a bad index does, but is logged as a warning.
  EXPECT_EQ(ExcelTools::getUDataByIndex("Q", 0), nullptr);
  EXPECT_TRUE(
      logged("ExcelTools.getUDataByIndex 未找到对应表页数据:Q 访问索引:0", LogLevel::Warning));
}

TEST_F(Lookup, RowsByIdAndByIntProperty) {
  // Of the two rows with id 11, the first one is returned.
  EXPECT_EQ(ExcelTools::getUDataByID("P", 11), ExcelTools::getUDataByIndex("P", 1));
  EXPECT_EQ(ExcelTools::getUDataByID("P", 99), nullptr);
  EXPECT_EQ(ExcelTools::getUDataByID("Q", 11), nullptr);
  // An unknown id and an unknown page are both ordinary misses here: null, with no error logged.
  EXPECT_EQ(errorCount(), 0);
  // A page without an id column is different from a missing row and throws.
  EXPECT_THROW(ExcelTools::getUDataByID("NoId", 1), MissingKeyError);

  // The ids 10, 11, 12, 11 have the kinds 0, 1, 0, 1, so the matches are rows 1 and 3, in page
  // order.
  const auto odd = ExcelTools::getUDataListByIntParam("P", "kind", 1);
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0], ExcelTools::getUDataByIndex("P", 1));
  EXPECT_EQ(odd[1], ExcelTools::getUDataByIndex("P", 3));
  EXPECT_EQ(ExcelTools::getUDataIdxListByIntParam("P", "kind", 1), (std::vector<int>{1, 3}));
  EXPECT_TRUE(ExcelTools::getUDataListByIntParam("P", "kind", 5).empty());
  EXPECT_TRUE(ExcelTools::getUDataIdxListByIntParam("Q", "kind", 1).empty());
  // A value that matches no row gives an empty list, but a column the page does not have throws.
  EXPECT_THROW(ExcelTools::getUDataListByIntParam("P", "price", 1), MissingKeyError);
}

TEST_F(Lookup, MissingPagesAndFiles) {
  // Passing true keeps a missing page out of the log; the result is null either way.
  EXPECT_EQ(ExcelTools::getPageData("Q", true), nullptr);
  EXPECT_EQ(errorCount(), 0);
  EXPECT_EQ(ExcelTools::getPageData("Q"), nullptr);
  EXPECT_TRUE(logged("ExcelTools.getPageData 未找到对应表页数据:Q"));
  EXPECT_THROW(ExcelTools::getExcelFilePageNameList("Nope"), MissingKeyError);
  EXPECT_TRUE(logged("getExcelFilePageNameList 无对应表! 表名:Nope"));
  EXPECT_THROW(ExcelTools::GetExcelDatas("Nope"), MissingKeyError);
  // The fixture loaded no custom parameters, so any id is missing. These lookups throw where the
  // row lookups return null.
  EXPECT_THROW(ExcelTools::GetCustomParamByID(1), MissingKeyError);
  EXPECT_THROW(ExcelTools::GetCalculate(1), MissingKeyError);
}

// ---- languages and custom parameters ---------------------------------------------------------

TEST_F(TablesTest, LanguagePagesBecomeLanguageRows) {
  readFile("Language",
           test::tableFile({TestPage{"LangUI",
                                     {"string", "int", "string", "string"},
                                     {"id", "type", "chs", "en"},
                                     {{"title", 1, "标题", "Title"},
                                      {"logo", 0, "Textures/UI/logo", "Textures/UI/logo_en"},
                                      {"title", 1, "重复", "Again"}}}}));
  const auto& page = ExcelTools::mLanguageExcelDic.at("LangUI");
  // Three rows give two entries, because the id title occurs twice and its first row, with the
  // text Title, is kept.
  ASSERT_EQ(page.size(), 2u);
  const ExcelLanguageNormalData& title = page.at("title");
  // The type column decides: 1 reads as SIMPLE_TXT and 0, in the logo row, as IMG.
  EXPECT_EQ(title.mType, ExcelLanguageNormalData::TYPE::SIMPLE_TXT);
  EXPECT_EQ(title.mContentList.at("chs"), "标题");
  EXPECT_EQ(title.mContentList.at("en"), "Title");
  EXPECT_EQ(page.at("logo").mType, ExcelLanguageNormalData::TYPE::IMG);
  EXPECT_TRUE(logged("ExcelTools.readPage 语言表id重复! 表页:LangUI id:title"));

  // Having a string id and a type column is not enough to make a page a language page.
  readFile("NotLanguage",
           test::tableFile({TestPage{"Other", {"string", "int"}, {"id", "type"}, {{"a", 1}}}}));
  EXPECT_EQ(ExcelTools::mLanguageExcelDic.count("Other"), 0u);
}

TEST_F(TablesTest, CustomParamsComeFromEveryPageOfTheirFile) {
  TestPage global{
      "CustomParam_Global",
      {"int", "string", "string", "int", "bool", "int[]", "int[]", "int"},
      {"id", "name", "nickname", "type", "save", "broadcastID", "broadcastDelays", "conneceID"},
      {{1000000, "gold", "金币", 3, true, std::vector<int32_t>{100, 101},
        std::vector<int32_t>{0, 500}, 1000001},
       {1000001, "white", "白宝石", 3, true, Value{}, Value{}, -1}}};
  // This page leaves out the broadcast and connection columns and repeats id 1000000 from the
  // first page.
  TestPage hero{"CustomParam_Hero",
                {"int", "string", "string", "int", "bool"},
                {"id", "name", "nickname", "type", "save"},
                {{1011, "life", "生命", 5, false}, {1000000, "dup", "重复", 3, false}}};
  addTableFile("CustomParams", test::tableFile({global, hero}));
  ExcelTools::ReadAllExcelDatas();

  const CustomParam& gold = ExcelTools::GetCustomParamByID(1000000);
  EXPECT_EQ(gold.mName, "gold");  // the first of a repeated id stays
  EXPECT_EQ(gold.mNickname, "金币");
  EXPECT_EQ(gold.mType, 3);
  EXPECT_TRUE(gold.mSave);
  EXPECT_EQ(gold.mBroadcastIDList, (std::vector<int32_t>{100, 101}));
  EXPECT_EQ(gold.mBroadcastDelays, (std::vector<int32_t>{0, 500}));
  // The value comes from the column spelled conneceID, so the two names have to be kept in step.
  EXPECT_EQ(gold.mConnectPropertyID, 1000001);
  // The parameter points at the page's own row, not at a copy, so the pointer depends on that page
  // staying loaded.
  EXPECT_EQ(gold.mData, &ExcelTools::getPageData("CustomParam_Global")->front());
  // Here the column exists but the cell is null, which gives an empty list just as a missing
  // column does for life below.
  EXPECT_TRUE(ExcelTools::GetCustomParamByID(1000001).mBroadcastIDList.empty());

  const CustomParam& life = ExcelTools::GetCustomParamByID(1011);
  EXPECT_EQ(life.mType, 5);
  EXPECT_FALSE(life.mSave);
  EXPECT_TRUE(life.mBroadcastIDList.empty());
  EXPECT_TRUE(life.mBroadcastDelays.empty());
  // Without the column the connection id is negative, the same sign as the -1 that the white row
  // states outright.
  EXPECT_LT(life.mConnectPropertyID, 0);
  EXPECT_TRUE(
      logged("ExcelTools.InitExParamDics 自定义参数id重复! 表页:CustomParam_Hero id:1000000"));
  // Two rows on each page make four, less the repeated id 1000000.
  EXPECT_EQ(ExcelTools::mExcelParamDic.size(), 3u);
}

}  // namespace
}  // namespace tl
