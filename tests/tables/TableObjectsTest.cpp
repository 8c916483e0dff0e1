/*
 * Builds objects from table rows by class name, from a single name lookup up to whole pages, id
 * dictionaries and the two calculation dictionaries. Each test that needs tables writes them to
 * the resource folder and loads them through ExcelTools before it asks for objects. Classes are
 * registered through a scope guard, so a test can look at the same loaded page first without its
 * class and then with it.
 */
#include "tables/TableObjects.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "tables/ReflexTools.h"
#include "util/Errors.h"

namespace tl {
namespace {

using engine::LogLevel;
using test::TablesTest;
using test::TestPage;

// A class built from a row; a row with a negative "id" cannot be built.
struct Made : ReflexObject {
  Made() = default;
  // The members are filled before the check, so a row with id -1 is read normally and fails only
  // as an object. One page can thus mix rows that succeed with rows that do not.
  explicit Made(const UniversData& row) : id(row.getID()), page(row.GetpageName()) {
    if (id < 0) throw std::runtime_error("负数id");
  }
  int32_t id = 0;
  std::string page;
};

// Registered but impossible to construct. Creating it gives null just as an unknown name does, and
// only the end of the log text tells the two apart.
struct Broken : ReflexObject {
  Broken() { throw std::runtime_error("坏了"); }
};

// Registers classes for one test only.
class Registered {
 public:
  explicit Registered(std::vector<std::string> names) : mNames(std::move(names)) {
    for (const std::string& n : mNames) ReflexTools::registerClass<Made>(n);
  }
  // Also runs when an ASSERT leaves the test early, so the names do not stay registered for the
  // next test.
  ~Registered() {
    for (const std::string& n : mNames) ReflexTools::unregisterClass(n);
  }

 private:
  std::vector<std::string> mNames;
};

TestPage ids(const std::string& name, std::vector<int32_t> values) {
  TestPage page{name, {"int"}, {"id"}, {}};
  for (const int32_t v : values) page.rows.push_back({v});
  return page;
}

// The cast to a reference throws std::bad_cast for an object of another class, so a wrong class
// fails the test instead of yielding some id.
int32_t idOf(const std::unique_ptr<ReflexObject>& obj) {
  return dynamic_cast<Made&>(*obj).id;
}

TEST_F(TablesTest, ReflexToolsMakesRegisteredClassesByName) {
  EXPECT_EQ(ReflexTools::createObj("Nowhere"), nullptr);
  EXPECT_TRUE(
      logged("ReflexTools.createObj 创建 Nowhere "
             "时报错！请检查类型名是否正确，以及是否有默认构造函数！未注册的类型"));

  ReflexTools::registerClass<Broken>("Broken");
  EXPECT_EQ(ReflexTools::createObj("Broken"), nullptr);
  EXPECT_TRUE(
      logged("ReflexTools.createObj 创建 Broken "
             "时报错！请检查类型名是否正确，以及是否有默认构造函数！坏了"));
  // No guard holds this class, so it is removed by hand; hasClass() below confirms it.
  ReflexTools::unregisterClass("Broken");

  const Registered made({"Made"});
  EXPECT_NE(dynamic_cast<Made*>(ReflexTools::createObj("Made").get()), nullptr);
  EXPECT_FALSE(ReflexTools::hasClass("Broken"));
}

TEST_F(TablesTest, PagesBecomeObjectsOfTheClassTheirNameNames) {
  addTableFile("Event", test::tableFile({ids("Evt_1", {1, -1, 2}), ids("Evt_2", {3})}));
  addTableFile("World", test::tableFile({ids("WorldData", {20, 21, 20})}));
  ExcelTools::ReadAllExcelDatas();
  // The "_2" is dropped, so numbered pages share one class, while a name without a suffix is its
  // own class name.
  EXPECT_EQ(TableObjects::classNameOfPage("Calculate_2"), "Calculate");
  EXPECT_EQ(TableObjects::classNameOfPage("AutoCalculate"), "AutoCalculate");

  // A page without a registered class gives an empty list and a warning, not an exception.
  EXPECT_TRUE(TableObjects::CreateObjArrayByExcelPage("Evt_1").empty());
  EXPECT_TRUE(
      logged("TableObjects 未注册对应的类，跳过表页! 类名:Evt 表页:Evt_1", LogLevel::Warning));

  const Registered made({"Evt", "WorldData"});
  const auto pages = TableObjects::CreateObjArrayByExcelName("Event");
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 2u);  // the row with id -1 cannot be built
  EXPECT_EQ(idOf(pages[0][0]), 1);
  EXPECT_EQ(idOf(pages[0][1]), 2);
  EXPECT_EQ(dynamic_cast<Made&>(*pages[1][0]).page, "Evt_2");
  EXPECT_TRUE(logged(
      "ReflexTools.createObj 创建 Evt 时报错！请检查类型名是否正确，以及是否有默认构造函数！负数id "
      "表格：Event 表页:Evt_1"));

  const auto worlds = TableObjects::createDics("WorldData");
  // Of the ids 20, 21, 20 the repeated 20 is reported and adds no entry, which leaves two.
  EXPECT_EQ(worlds.size(), 2u);
  EXPECT_EQ(idOf(worlds.at(21)), 21);
  EXPECT_TRUE(logged("TableObjects.addObjsByID id重复! 表页:WorldData id:20"));
  EXPECT_THROW(TableObjects::CreateObjArrayByExcelName("Nope"), MissingKeyError);
}

TEST_F(TablesTest, CalculationsNeedTheirClassesRegistered) {
  addTableFile("Calculate", test::tableFile({ids("Calculate_1", {1, 2}), ids("Calculate_2", {3})}));
  addTableFile("Auto", test::tableFile({ids("AutoCalculate", {7})}));
  ExcelTools::ReadAllExcelDatas();
  EXPECT_TRUE(ExcelTools::mCalculateDic.empty());
  EXPECT_TRUE(ExcelTools::mAutoCalculateDic.empty());
  for (const std::string page : {"Calculate_1", "Calculate_2"}) {
    EXPECT_TRUE(logged("类名:Calculate 表页:" + page, LogLevel::Warning));
  }
  EXPECT_TRUE(logged("类名:AutoCalculate 表页:AutoCalculate", LogLevel::Warning));
  EXPECT_THROW(ExcelTools::GetCalculate(1), MissingKeyError);

  const Registered made({"Calculate", "AutoCalculate"});
  // The pages are still loaded, so the dictionaries can be filled now without reading the files
  // again: ids 1 and 2 from Calculate_1 and 3 from Calculate_2.
  ExcelTools::InitCalculateDic();
  EXPECT_EQ(ExcelTools::mCalculateDic.size(), 3u);
  EXPECT_EQ(ExcelTools::GetCalculate<Made>(3).page, "Calculate_2");
  EXPECT_EQ(dynamic_cast<Made&>(*ExcelTools::mAutoCalculateDic.at(7)).id, 7);
  // Id 7 exists only in the AutoCalculate dictionary; the two are looked up separately.
  EXPECT_THROW(ExcelTools::GetCalculate(7), MissingKeyError);
}

}  // namespace
}  // namespace tl
