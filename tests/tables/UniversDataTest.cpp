/*
 * Looks at table rows from three sides: rows read from table bytes, rows converted from
 * spreadsheet cells and written out again, and reference columns resolved to rows of other pages.
 * Typed getters look only among the columns of their own type, so one name may occur once per
 * type, and a column of another type counts as absent. References are row indexes that turn into
 * pointers once ReadAllExcelDatas() has resolved them, which is why those tests load through the
 * resource folder and the others need not.
 */
#include "tables/UniversData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "util/Errors.h"

namespace tl {
namespace {

using test::TablesTest;
using test::TestPage;
using S = std::vector<std::string>;
using engine::LogLevel;

// One column of every type, plus a "null" string, an absent int[] and a float named like the int
// "id" (the same name in two type maps).
TestPage allTypesPage() {
  // Types, names and row values belong together by position. The tests below use the positions as
  // numbers, such as 8 for "u", 12 for "is" and 20 for "s2", so a column inserted before those
  // shifts them; a new one at the end changes only the count of 24.
  TestPage page{
      "All",
      {"bool",    "byte",      "short",      "int",      "long",      "float",
       "string",  "vector3",   "universal",  "bool[]",   "byte[]",    "short[]",
       "int[]",   "long[]",    "float[]",    "string[]", "vector3[]", "universal[]",
       "int[][]", "float[][]", "string[][]", "string",   "int[]",     "float"},
      {"flag", "b",  "s",  "id",   "l",  "f",  "name", "pos", "u",  "bs",    "bys",  "ss",
       "is",   "ls", "fs", "strs", "vs", "us", "i2",   "f2",  "s2", "empty", "none", "id"},
      {}};
  // Several values do not fit the next smaller type: -300 and 300 exceed a byte, and 1 << 40
  // exceeds an int. A column read with too small a width therefore gives a wrong value instead of
  // passing by chance.
  page.rows.push_back({true,
                       int8_t(-3),
                       int16_t(-300),
                       7,
                       int64_t(1) << 40,
                       0.5f,
                       "名字",
                       Vector3{1, 2, 3},
                       "lit",
                       std::vector<bool>{true, false},
                       std::vector<int8_t>{-1, 1},
                       std::vector<int16_t>{300},
                       std::vector<int32_t>{4, 5, 6},
                       std::vector<int64_t>{-(int64_t(1) << 33)},
                       std::vector<float>{1.25f},
                       S{"a", "", "null"},
                       std::vector<Vector3>{{0, 1, 0}},
                       "x|y",
                       std::vector<std::vector<int32_t>>{{1, 2}, {}, {3}},
                       std::vector<std::vector<float>>{{0.5f}},
                       std::vector<S>{{"p", "q"}, {}, {"r"}},
                       "null",
                       Value{},
                       9.5f});
  // Second row: every list absent or empty.
  page.rows.push_back({false,
                       int8_t(0),
                       int16_t(0),
                       8,
                       int64_t(0),
                       0.0f,
                       "",
                       Value{},
                       "",
                       Value{},
                       Value{},
                       Value{},
                       std::vector<int32_t>{},
                       Value{},
                       Value{},
                       Value{},
                       Value{},
                       "null",
                       Value{},
                       Value{},
                       Value{},
                       Value{},
                       Value{},
                       0.0f});
  return page;
}

class RowTest : public TablesTest {
 protected:
  // A failed ASSERT in SetUp() keeps the test body from running, so row() is not reached with a
  // null mRows.
  void SetUp() override {
    TablesTest::SetUp();
    readFile("AllFile", test::tableFile({allTypesPage()}));
    ASSERT_EQ(errorCount(), 0);
    mRows = ExcelTools::getPageData("All");
    ASSERT_NE(mRows, nullptr);
    ASSERT_EQ(mRows->size(), 2u);
  }
  const UniversData& row(int i) const { return (*mRows)[i]; }
  // Points into the pages held by ExcelTools, so it is valid only until the next reset(), which
  // TearDown() makes.
  const ExcelTools::Page* mRows = nullptr;
};

TEST_F(RowTest, TypedGettersAnswerTheStoredValues) {
  const UniversData& r = row(0);
  EXPECT_TRUE(r.getBool("flag"));
  EXPECT_EQ(r.getByte("b"), -3);
  EXPECT_EQ(r.getShort("s"), -300);
  EXPECT_EQ(r.GetInt("id"), 7);
  EXPECT_EQ(r.getLong("l"), int64_t(1) << 40);
  EXPECT_EQ(r.getFloat("f"), 0.5f);
  EXPECT_EQ(r.getString("name"), "名字");
  EXPECT_EQ(r.getVector3("pos"), (Vector3{1, 2, 3}));
  // begin() and end() come from two separate calls, which is valid only while both refer to the
  // same stored elements.
  EXPECT_EQ(std::vector<bool>(r.getBoolArray("bs").begin(), r.getBoolArray("bs").end()),
            (std::vector<bool>{true, false}));
  EXPECT_EQ(r.getByteArray("bys")[0], -1);
  EXPECT_EQ(r.getShortArray("ss")[0], 300);
  EXPECT_EQ(std::vector<int32_t>(r.getIntArray("is").begin(), r.getIntArray("is").end()),
            (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(r.getLongArray("ls")[0], -(int64_t(1) << 33));
  EXPECT_EQ(r.getFloatArray("fs")[0], 1.25f);
  EXPECT_EQ(r.getStringArray("strs").toVector(), (S{"a", "", "null"}));
  EXPECT_EQ(r.getV3Array("vs")[0], (Vector3{0, 1, 0}));
  EXPECT_EQ(r.getIntArray2("i2").toVector(), (std::vector<std::vector<int32_t>>{{1, 2}, {}, {3}}));
  EXPECT_EQ(r.getFloatArray2("f2").toVector(), (std::vector<std::vector<float>>{{0.5f}}));
  // An empty inner list keeps its place: the middle one stays at index 1, and "r" is found in the
  // third list.
  const StringList2View s2 = r.getStrArray2("s2");
  ASSERT_EQ(s2.size(), 3u);
  EXPECT_EQ(s2[0].toVector(), (S{"p", "q"}));
  EXPECT_TRUE(s2[1].empty());
  EXPECT_EQ(s2[2][0], "r");
  EXPECT_EQ(r.getFloat("id"), 9.5f);  // the same name in another map
  // The shortcuts read the int "id" and the string "name"; the float column of the same name does
  // not get in the way.
  EXPECT_EQ(r.getID(), 7);
  EXPECT_EQ(r.getName(), "名字");
}

TEST_F(RowTest, AbsentStringsAndEmptyListsAreNone) {
  const UniversData& full = row(0);
  // A cell with the text "null" is stored as none, but its column still exists. The getter
  // therefore answers an empty string instead of throwing. Inside a string list the text "null"
  // stays as it is, as "strs" shows.
  EXPECT_TRUE(full.HaveString("empty"));
  EXPECT_TRUE(full.getString("empty").empty());
  EXPECT_TRUE(isNone(std::get<Value>(*full.getValue("empty"))));
  EXPECT_TRUE(full.getIntArray("none").empty());

  const UniversData& r = row(1);
  EXPECT_TRUE(r.getString("name").empty());
  // An absent vector3 reads as the zero vector, so a caller cannot tell it from a stored zero by
  // this getter alone.
  EXPECT_EQ(r.getVector3("pos"), Vector3{});
  EXPECT_TRUE(r.getBoolArray("bs").empty());
  EXPECT_TRUE(r.getIntArray("is").empty());  // written as an empty list: count 0
  EXPECT_TRUE(r.getStringArray("strs").empty());
  EXPECT_TRUE(r.getIntArray2("i2").empty());
  EXPECT_TRUE(r.getStrArray2("s2").empty());
  // Looks at the stored values themselves, because the getters above answer the same for none and
  // for an empty value. Both an empty string and a list written with count 0 are stored as none.
  for (const std::string name : {"name", "bs", "is", "strs", "vs", "us", "i2", "s2"}) {
    EXPECT_TRUE(isNone(r.getValueByIndex(r.schema().findFirst(name)))) << name;
  }
  EXPECT_EQ(r.getValueByIndex(8), Value(std::string()));  // "universal" keeps its text as it is
}

TEST_F(RowTest, ValuesByNameAndIndex) {
  const UniversData& r = row(0);
  EXPECT_EQ(r.getParamNum(), 24);
  // Columns 3 and 23 are both called "id"; the int 7 of column 3 answers, not the float 9.5.
  EXPECT_EQ(std::get<Value>(*r.getValue("id")), Value(7));  // the first property of the name
  // Asking by name without a type answers an empty optional for an unknown name. Unlike the typed
  // getters it neither throws nor logs, as the error count at the end confirms.
  EXPECT_FALSE(r.getValue("missing").has_value());
  EXPECT_FALSE(r.getParamByPropertyName("missing").has_value());
  const UniversData::Param p = r.getParam(12);
  EXPECT_EQ(p.mType, "int[]");
  EXPECT_EQ(p.mName, "is");
  EXPECT_EQ(p.getParamType(), IO_PARAM_TYPE::IntArray);
  EXPECT_EQ(p.mValue, Value(std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(r.getParamByPropertyName("u")->mValue, Value("lit"));
  EXPECT_EQ(r.getValueByIndex(20), Value(std::vector<S>{{"p", "q"}, {}, {"r"}}));
  // With 24 columns the valid indexes are 0 to 23, so 24 is the first one refused.
  EXPECT_THROW(r.getValueByIndex(24), std::out_of_range);
  // The first function puts its argument in front of the file and page, the second puts the
  // property name behind them. The second result starts with a space so that it can be appended to
  // a message.
  EXPECT_EQ(r.getFileAndPageStr("src"), "src 表格：AllFile 表页:All");
  EXPECT_EQ(r.getFilePageAndPropertyStr("n"), " 表格：AllFile 表页:All 属性名:n");
  EXPECT_EQ(errorCount(), 0);
}

// One getter called with a name it cannot find, and the whole message it must log before it
// throws.
struct AbsentCase {
  std::string what;
  std::function<void(const UniversData&)> get;
  std::string message;  // empty: the getter does not log
};

class AbsentName : public RowTest, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(AbsentName, LogsAsTheGetterSaysThenRaises) {
  const AbsentCase& c = GetParam();
  // Drops whatever loading the page has logged, since the number of entries is checked exactly.
  mLog.clear();
  EXPECT_THROW(c.get(row(0)), MissingKeyError) << c.what;
  if (c.message.empty()) {
    EXPECT_TRUE(mLog.entries().empty()) << c.what;
  } else {
    // An ASSERT, because the next lines use the first entry and must not run on an empty log.
    ASSERT_EQ(mLog.entries().size(), 1u) << c.what;
    EXPECT_EQ(mLog.entries()[0].message, c.message);
    EXPECT_EQ(mLog.entries()[0].level, LogLevel::Error);
  }
}

// Builds the full text, so the comparison covers the file, the page and the property. The getter
// is passed as a string because the logged name can differ from the method's: GetInt logs as
// getInt.
std::string msg(const std::string& getter, const std::string& name) {
  return "UniversData." + getter + " 未找到属性: 表格：AllFile 表页:All 属性名:" + name;
}

// The lambdas take auto&, which becomes const UniversData& through the signature of
// AbsentCase::get. An empty message demands that nothing at all is logged, not merely that the
// text is unknown.
INSTANTIATE_TEST_SUITE_P(
    Getters, AbsentName,
    ::testing::Values(
        AbsentCase{"getBool", [](auto& r) { r.getBool("x"); }, ""},
        AbsentCase{"getByte", [](auto& r) { r.getByte("x"); }, msg("getByte", "x")},
        AbsentCase{"getShort", [](auto& r) { r.getShort("x"); }, msg("getShort", "x")},
        AbsentCase{"GetInt", [](auto& r) { r.GetInt("x"); }, msg("getInt", "x")},
        AbsentCase{"getLong", [](auto& r) { r.getLong("x"); }, msg("getLong", "x")},
        AbsentCase{"getFloat", [](auto& r) { r.getFloat("x"); }, msg("getFloat", "x")},
        AbsentCase{"getString", [](auto& r) { r.getString("x"); }, msg("getString", "x")},
        AbsentCase{"getVector3", [](auto& r) { r.getVector3("x"); }, msg("getVector3", "x")},
        AbsentCase{"getUnivers", [](auto& r) { r.getUnivers("x"); }, msg("getUnivers", "x")},
        AbsentCase{"getBoolArray", [](auto& r) { r.getBoolArray("x"); }, msg("getBoolArray", "x")},
        AbsentCase{"getByteArray", [](auto& r) { r.getByteArray("x"); }, msg("getByteArray", "x")},
        AbsentCase{"getShortArray", [](auto& r) { r.getShortArray("x"); },
                   msg("getShortArray", "x")},
        AbsentCase{"getIntArray", [](auto& r) { r.getIntArray("x"); }, msg("getIntArray", "x")},
        AbsentCase{"getLongArray", [](auto& r) { r.getLongArray("x"); }, msg("getLongArray", "x")},
        AbsentCase{"getFloatArray", [](auto& r) { r.getFloatArray("x"); }, ""},
        AbsentCase{"getStringArray", [](auto& r) { r.getStringArray("x"); }, ""},
        AbsentCase{"getV3Array", [](auto& r) { r.getV3Array("x"); }, ""},
        AbsentCase{"getUniversArray", [](auto& r) { r.getUniversArray("x"); }, ""},
        AbsentCase{"getIntArray2", [](auto& r) { r.getIntArray2("x"); }, ""},
        AbsentCase{"getFloatArray2", [](auto& r) { r.getFloatArray2("x"); }, ""},
        AbsentCase{"getStrArray2", [](auto& r) { r.getStrArray2("x"); }, ""},
        // A property of another type is absent for the getter.
        AbsentCase{"getFloat of a string", [](auto& r) { r.getFloat("name"); },
                   msg("getFloat", "name")},
        AbsentCase{"GetInt of a long", [](auto& r) { r.GetInt("l"); }, msg("getInt", "l")},
        AbsentCase{"getString of universal", [](auto& r) { r.getString("u"); },
                   msg("getString", "u")},
        AbsentCase{"getIntArray2 of int[]", [](auto& r) { r.getIntArray2("is"); }, ""},
        // Shortcuts never log.
        AbsentCase{"GetPropertyType", [](auto& r) { r.GetPropertyType(); }, ""},
        AbsentCase{"getHP", [](auto& r) { r.getHP(); }, ""},
        AbsentCase{"getIcon", [](auto& r) { r.getIcon(); }, ""},
        AbsentCase{"getStringID (the id is an int)", [](auto& r) { r.getStringID(); }, ""}));

// ---- page schemas ----------------------------------------------------------------------------

TEST(PageSchemaNames, TwoColumnsOfOneNameInOneMapAreRefused) {
  // Two ints named "a" would share one map.
  EXPECT_THROW(PageSchema("F", "P", {"int", "int"}, {"a", "a"}), std::runtime_error);
  // Goods and Hero are different pages, but references to pages all go into the Universal map, so
  // the names collide there.
  EXPECT_THROW(PageSchema("F", "P", {"Goods", "Hero"}, {"a", "a"}), std::runtime_error);
  // Two names for a single type: the lists must be of equal length.
  EXPECT_THROW(PageSchema("F", "P", {"int"}, {"a", "b"}), std::runtime_error);
  // Other maps, or the literal "universal" types that go into no map, are fine.
  const PageSchema s("F", "P", {"int", "float", "universal", "universal", "Goods", "Goods[]"},
                     {"a", "a", "u", "u", "a", "a"});
  EXPECT_EQ(s.find(IO_PARAM_TYPE::Float, "a"), 1);
  // The reference "a" is column 4. The literal "universal" columns are in no map, so find() gives
  // -1 for "u", while findFirst() searches by name alone and gives 2.
  EXPECT_EQ(s.find(IO_PARAM_TYPE::Universal, "a"), 4);
  EXPECT_EQ(s.find(IO_PARAM_TYPE::Universal, "u"), -1);
  EXPECT_EQ(s.findFirst("u"), 2);
  EXPECT_TRUE(s.isPageReference(5));
  EXPECT_FALSE(s.isPageReference(2));
}

// ---- spreadsheet rows (the builder's side) ---------------------------------------------------

class SheetRow : public TablesTest {
 protected:
  // The rows of one page share this schema. Its names "Book" and "Sheet" reappear in the messages
  // expected below.
  std::shared_ptr<const PageSchema> schema(std::vector<std::string> types,
                                           std::vector<std::string> names) {
    return std::make_shared<const PageSchema>("Book", "Sheet", std::move(types), std::move(names));
  }
};

TEST_F(SheetRow, CellsConvertAndWriteTheBytesOfTheirValues) {
  const std::vector<std::string> types = {"int",   "string",  "int[][]",
                                          "Goods", "Goods[]", "vector3"};
  const std::vector<std::string> names = {"id", "name", "groups", "g", "gl", "pos"};
  const auto s = schema(types, names);
  // Passed to the constructor as a variable because a bad cell extends it with the place of the
  // error. After good cells it must be unchanged.
  std::string context = "ctx";
  std::vector<UniversData> rows;
  // "[1|2][]" becomes the lists {1, 2} and {}, and "0|2" the reference indexes 0 and 2.
  rows.emplace_back(
      s, std::vector<std::optional<std::string>>{"1", "甲", "[1|2][]", "3", "0|2", "1|2|3"},
      context);
  // For a reference list the single number "4" means a list of one, while for a single reference
  // -1 stands for none.
  rows.emplace_back(
      s, std::vector<std::optional<std::string>>{"2", "null", "null", "-1", "4", "null"}, context);
  EXPECT_EQ(context, "ctx");
  EXPECT_EQ(rows[0].getValueByIndex(3), Value(3));
  EXPECT_EQ(rows[0].getValueByIndex(4), Value(std::vector<int32_t>{0, 2}));
  EXPECT_THROW(rows[0].GetInt("id"), MissingKeyError);  // spreadsheet rows fill no typed maps

  BinaryWriter sheetBytes;
  // The types and names are written once, from either row, because both share the schema; the
  // contents of the rows follow in order.
  UniversData::saveExcelParamTypeAndName(sheetBytes, rows[0]);
  for (const UniversData& r : rows) r.saveExcelContent(sheetBytes);

  // Writes the same rows a second way, through the helper that builds table files from values.
  // Both ways must give the same bytes, or the files the builder writes would differ from those
  // the other tests read.
  test::TestPage page{"Sheet", types, names, {}};
  for (const UniversData& r : rows) {
    std::vector<Value> values;
    for (int c = 0; c < r.getParamNum(); ++c) values.push_back(r.getValueByIndex(c));
    page.rows.push_back(values);
  }
  const std::vector<char> file = test::tableFile({page});
  // The builder's part begins after these 14 bytes. The page name takes 6 because "Sheet" has five
  // letters and one byte of length before them, so another name changes this number.
  const size_t headLength = 4 + 6 + 4;  // page count, page name, row count
  EXPECT_EQ(std::vector<char>(file.begin() + headLength, file.end()), sheetBytes.bytes());

  BinaryReader reader(sheetBytes.bytes().data(), sheetBytes.bytes().size());
  const auto heads = UniversData::readExcelParamTypeAndName(reader);
  ASSERT_TRUE(heads);
  EXPECT_EQ(heads->first, types);
  EXPECT_EQ(heads->second, names);
  const auto readSchema =
      std::make_shared<const PageSchema>("Book", "Sheet", heads->first, heads->second);
  // Each row takes its bytes from the reader where the one before stopped, so the rows must be
  // built in the order they were written. Nothing remaining afterwards shows that neither row read
  // too little.
  const UniversData first(readSchema, reader);
  const UniversData second(readSchema, reader);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(first.getString("name"), "甲");
  EXPECT_EQ(first.getIntArray2("groups").toVector(),
            (std::vector<std::vector<int32_t>>{{1, 2}, {}}));
  EXPECT_EQ(second.getValueByIndex(3), Value(-1));
  EXPECT_EQ(second.getValueByIndex(4), Value(std::vector<int32_t>{4}));
  // The cells with "null" come back as the zero vector and, below, as an empty string.
  EXPECT_EQ(second.getVector3("pos"), Vector3{});
  EXPECT_TRUE(second.getString("name").empty());
}

TEST_F(SheetRow, ABadCellRaisesWithTheContextNamingIt) {
  // The caller states the row and column, and the constructor adds the file, page and property of
  // the cell that failed. Here that is "price", because the "1" before it converts.
  std::string context = "Sheet 行:5 列:2 报错!";
  EXPECT_THROW(UniversData(schema({"int", "int"}, {"id", "price"}),
                           std::vector<std::optional<std::string>>{"1", "cheap"}, context),
               ParseError);
  EXPECT_EQ(context, "Sheet 行:5 列:2 报错! 表格：Book 表页:Sheet 属性名:price");

  context.clear();
  // A single reference without a target is written as -1; the text "null" is refused.
  EXPECT_THROW(UniversData(schema({"Goods"}, {"g"}),
                           std::vector<std::optional<std::string>>{"null"}, context),
               ParseError);

  // Caught by hand to compare the text. An absent cell is something else than an empty one: it is
  // refused for the page as a whole, and the message names neither the property nor the context.
  try {
    UniversData(schema({"int", "int"}, {"id", "price"}),
                std::vector<std::optional<std::string>>{"1", std::nullopt}, context);
    ADD_FAILURE() << "an absent cell must be refused";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "UniversData 构造时 内容为空！ 表格：Book 表页:Sheet");
  }
}

TEST_F(SheetRow, AValueThatCannotBeWrittenStopsTheRow) {
  // The cell "null" converts without an error and gives a value of none, which the type
  // "universal" has no way to write. The failure therefore comes only when the row is saved.
  std::string context;
  const UniversData row(schema({"int", "universal", "int"}, {"id", "u", "after"}),
                        std::vector<std::optional<std::string>>{"1", "null", "2"}, context);
  BinaryWriter w;
  EXPECT_THROW(row.saveExcelContent(w), TableWriteError);
  EXPECT_TRUE(logged("FileContent.WriteUData 内容为空! 类型:universal"));
  EXPECT_TRUE(logged("UniversData.saveExcelContent Error! 表名:Book 表页:Sheet 属性名:u"));
  // The int before the failure stays in the writer, so a caller that catches the error holds a
  // partly written row.
  EXPECT_EQ(w.bytes().size(), 4u);  // only the id before it
}

// ---- resolving references --------------------------------------------------------------------

class References : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // The references to this page count its rows from 0 and do not use the ids: index 2 is the row
    // with id 102.
    TestPage goods{"Goods", {"int"}, {"id"}, {{100}, {101}, {102}}};
    // Row 0 resolves fully. Row 1 holds -1 and, in its list, the index 5 beyond the three Goods
    // rows. Row 3 is valid by itself but comes after the broken row 2.
    TestPage hero{"Hero",
                  {"int", "Goods", "Goods[]", "universal", "universal[]"},
                  {"id", "g", "gl", "u", "ul"},
                  {{1, 1, std::vector<int32_t>{0, 2}, "Goods", "Goods[]"},
                   {2, -1, std::vector<int32_t>{-1, 5}, "x", "y"},
                   {3, 7, std::vector<int32_t>{0}, "x", "y"},  // 7: beyond the page
                   {4, 0, std::vector<int32_t>{0}, "x", "y"}}};
    // Both columns refer to a page no file defines, one with -1 and one with a real index.
    TestPage lost{"Lost", {"Nope", "Nope"}, {"a", "b"}, {{-1, 0}}};
    // The empty list stands before a valid reference, so that a resolution which stopped at the
    // list would leave "g" unresolved.
    TestPage emptyList{
        "EmptyList", {"Goods[]", "Goods"}, {"gl", "g"}, {{std::vector<int32_t>{}, 1}}};
    addTableFile("Refs", test::tableFile({goods, hero, lost, emptyList}));
    ExcelTools::ReadAllExcelDatas();
    // Taken after loading, because the pointers refer to the pages ExcelTools holds.
    mHero = ExcelTools::getPageData("Hero");
    mGoods = ExcelTools::getPageData("Goods");
    ASSERT_TRUE(mHero && mGoods);
  }
  const ExcelTools::Page* mHero = nullptr;
  const ExcelTools::Page* mGoods = nullptr;
};

TEST_F(References, ResolveToRowsOfTheReferencedPage) {
  const UniversData& r0 = (*mHero)[0];
  // Compares addresses: the reference leads to the row inside its page, not to a copy.
  EXPECT_EQ(r0.getUnivers("g"), &(*mGoods)[1]);
  const auto list = r0.getUniversArray("gl");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], &(*mGoods)[0]);
  EXPECT_EQ(list[1]->getID(), 102);
  // The literal "universal" types are texts, not references.
  EXPECT_EQ(std::get<Value>(*r0.getValue("u")), Value("Goods"));
  // A literal "universal" column holds a text even when that text is "Goods", so the reference
  // getter does not find it.
  EXPECT_THROW(r0.getUnivers("u"), MissingKeyError);
  EXPECT_FALSE(logged("类型:universal"));

  // For a reference getValue() holds the pointer to the row, and for a list a vector of pointers,
  // instead of the stored indexes.
  EXPECT_EQ(std::get<const UniversData*>(*r0.getValue("g")), &(*mGoods)[1]);
  const auto rows = std::get<std::vector<const UniversData*>>(*r0.getValue("gl"));
  EXPECT_EQ(rows, (std::vector<const UniversData*>{&(*mGoods)[0], &(*mGoods)[2]}));
}

TEST_F(References, MinusOneIsNoneAndOutOfRangeIsReported) {
  const UniversData& r1 = (*mHero)[1];
  // None is an answer here and not an error; an unresolved reference throws instead.
  EXPECT_EQ(r1.getUnivers("g"), nullptr);
  for (const auto& entry : mLog.entries()) {
    // Only row 2's index 7 is reported for the single reference; -1 is silent.
    if (entry.message.find("属性名:g ") != std::string::npos) {
      // The space in the text searched for matters: it keeps messages about "gl" out of this
      // check.
      EXPECT_NE(entry.message.find("索引:7"), std::string::npos) << entry.message;
    }
  }
  // The list keeps its length, with null for both -1 and the index 5 beyond the page, so callers
  // must check each entry before using it.
  const auto list = r1.getUniversArray("gl");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[1], nullptr);
  // Inside a list -1 gives a warning, while the index beyond the page is logged as an error.
  EXPECT_TRUE(logged("UData.initDic 指向自定义表页时为空  表格：Refs 表页:Hero 属性名:gl 索引:-1",
                     LogLevel::Warning));
  EXPECT_TRUE(logged("UData.initDic 指向自定义表页时越界  表格：Refs 表页:Hero 属性名:gl"));
  // The same null reference that getUnivers() returns makes getValue() throw.
  EXPECT_THROW(r1.getValue("g"), std::out_of_range);

  // Row 2 points beyond the page: reported, and the rest of the page stays unresolved.
  EXPECT_TRUE(logged("GlobalExcel.readAllExcelDatas() 表页:Hero 报错行:2"));
  EXPECT_THROW((*mHero)[2].getUnivers("g"), MissingKeyError);
  // Row 3 refers to index 0, which exists, but the resolution of the page ended at row 2 and never
  // reached it.
  EXPECT_THROW((*mHero)[3].getUnivers("g"), MissingKeyError);
  EXPECT_THROW((*mHero)[3].getUniversArray("gl"), MissingKeyError);
}

TEST_F(References, AMissingPageIsReported) {
  EXPECT_TRUE(
      logged("UniversData.initDic Error!  表格：Refs 表页:Lost 属性名:a   属性类型错误 类型:Nope"));
  // None needs no page, so "a" still answers null although "Nope" does not exist.
  EXPECT_EQ(ExcelTools::getPageData("Lost")->front().getUnivers("a"), nullptr);
  EXPECT_TRUE(logged("GlobalExcel.readAllExcelDatas() 表页:Lost 报错行:0"));  // b = 0 of no page
}

// An absent reference list (an empty or "null" cell) is none and does not stop the resolution of
// the row's other references.
TEST_F(References, AnAbsentListIsNone) {
  const UniversData& row = ExcelTools::getPageData("EmptyList")->front();
  EXPECT_TRUE(row.getUniversArray("gl").empty());
  // Index 1 resolves although the list before it is empty, and the page leaves no message in the
  // log.
  EXPECT_EQ(row.getUnivers("g"), &(*mGoods)[1]);
  EXPECT_FALSE(logged("表页:EmptyList"));
}

}  // namespace
}  // namespace tl
