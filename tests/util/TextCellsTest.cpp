#include <gtest/gtest.h>

#include <functional>

#include "util/Errors.h"
#include "util/MyTools.h"

using namespace tl;
using engine::Vector3;

namespace {

std::optional<StrList> cell(MaybeText text) {
  return MyTools::splitStrToArray(text, "|");
}

// The ParseError message of f, or a failure when f does not throw one.
std::string parseErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ParseError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no ParseError";
  return "";
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(TextCells, FlatListsConvertEveryItem) {
  EXPECT_EQ(MyTools::getIntArrayByStrArray(cell("3|5|8")), (std::vector<int32_t>{3, 5, 8}));
  EXPECT_EQ(MyTools::getIntArrayByStrArray(cell(" 7 |+4|-12|2147483647")),
            (std::vector<int32_t>{7, 4, -12, 2147483647}));
  EXPECT_EQ(MyTools::getByteArrayByStrArray(cell("127|-128|0")),
            (std::vector<int8_t>{127, -128, 0}));
  EXPECT_EQ(MyTools::getShortArrayByStrArray(cell("32767|-32768")),
            (std::vector<int16_t>{32767, -32768}));
  EXPECT_EQ(MyTools::getLongArrayByStrArray(cell("9223372036854775807|-1")),
            (std::vector<int64_t>{INT64_MAX, -1}));
  EXPECT_EQ(MyTools::getFloatArrayByStrArray(cell("1.5|-0.25| 2 |.5|1e3")),
            (std::vector<float>{1.5f, -0.25f, 2, 0.5f, 1000}));
  EXPECT_EQ(MyTools::getBoolArrayByStrArray(cell("true|FALSE| True |tRuE")),
            (std::vector<bool>{true, false, true, true}));
}

TEST(TextCells, NoneOrEmptyInputGivesNone) {
  const std::optional<StrList> inputs[] = {std::nullopt, cell("null"), cell(""), StrList{}};
  for (const auto& input : inputs) {
    EXPECT_EQ(MyTools::getBoolArrayByStrArray(input), std::nullopt);
    EXPECT_EQ(MyTools::getByteArrayByStrArray(input), std::nullopt);
    EXPECT_EQ(MyTools::getShortArrayByStrArray(input), std::nullopt);
    EXPECT_EQ(MyTools::getIntArrayByStrArray(input), std::nullopt);
    EXPECT_EQ(MyTools::getLongArrayByStrArray(input), std::nullopt);
    EXPECT_EQ(MyTools::getFloatArrayByStrArray(input), std::nullopt);
  }
}

TEST(TextCells, MalformedItemsAreRefusedNamingTheItem) {
  using Convert = std::function<void(const std::optional<StrList>&)>;
  struct Case {
    const char* op;
    Convert convert;
    const char* good;
    std::vector<const char*> bad;
  };
  const Case cases[] = {
      {"getBoolArrayByStrArray",
       MyTools::getBoolArrayByStrArray,
       "true",
       {"1", "yes", "", "truex"}},
      {"getByteArrayByStrArray", MyTools::getByteArrayByStrArray, "1", {"128", "300", "-129", "x"}},
      {"getShortArrayByStrArray", MyTools::getShortArrayByStrArray, "1", {"32768", "1.0"}},
      {"getIntArrayByStrArray",
       MyTools::getIntArrayByStrArray,
       "1",
       {"x", "", " ", "1.5", "3x", "2147483648", "+-1", "- 1", "0x10", "1e3"}},
      {"getLongArrayByStrArray",
       MyTools::getLongArrayByStrArray,
       "1",
       {"9223372036854775808", "1 2"}},
      {"getFloatArrayByStrArray",
       MyTools::getFloatArrayByStrArray,
       "1",
       {"1,5", "abc", "nan", "inf", "1e50", "1.5f", "--1"}},
  };
  for (const Case& c : cases) {
    for (const char* bad : c.bad) {
      SCOPED_TRACE(std::string(c.op) + " \"" + bad + "\"");
      // The bad item second, after a good one, so its number shows in the message.
      const std::optional<StrList> items = StrList{c.good, bad};
      const std::string message = parseErrorOf([&] { c.convert(items); });
      EXPECT_TRUE(contains(message, c.op)) << message;
      EXPECT_TRUE(contains(message, "第 2 项")) << message;
      EXPECT_TRUE(contains(message, "\"" + std::string(bad) + "\"")) << message;
    }
  }
}

TEST(TextCells, Vector3FromXYZ) {
  EXPECT_EQ(MyTools::getVector3ByStr("0|1.5|2"), (Vector3{0, 1.5f, 2}));
  EXPECT_EQ(MyTools::getVector3ByStr("-1| 2 |3e1"), (Vector3{-1, 2, 30}));
  for (MaybeText empty : {MaybeText{}, MaybeText{""}, MaybeText{"null"}}) {
    EXPECT_EQ(MyTools::getVector3ByStr(empty), Vector3{});
  }
  for (const char* bad : {"1|2", "1|2|3|4", "1|x|3", "1||3", "1.2.3"}) {
    const std::string message = parseErrorOf([&] { MyTools::getVector3ByStr(bad); });
    EXPECT_TRUE(contains(message, "getVector3ByStr")) << message;
  }
}

TEST(TextCells, SplitStrToArray2) {
  struct Case {
    MaybeText text;
    std::optional<std::vector<StrList>> groups;
  };
  const Case cases[] = {
      {"[1|2][3]", std::vector<StrList>{{"1", "2"}, {"3"}}},
      {"1|2", std::vector<StrList>{}},  // no brackets: empty, not none
      {"null", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
      {"[1|2]x[3|4|5]y", std::vector<StrList>{{"1", "2"}, {"3", "4", "5"}}},
      {"[a||b]", std::vector<StrList>{{"a", "", "b"}}},
      {"[1][]", std::vector<StrList>{{"1"}, {}}},
      {"x]y[1]", std::vector<StrList>{{"1"}}},  // a stray "]" is outside text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyTools::splitStrToArray2(c.text), c.groups) << c.text.value_or("(none)");
  }
  const std::string message = parseErrorOf([] { MyTools::splitStrToArray2("[1|2][3"); });
  EXPECT_TRUE(contains(message, "\"[1|2][3\"")) << message;
}

TEST(TextCells, TwoLevelConverters) {
  using Ints2 = std::vector<std::vector<int32_t>>;
  EXPECT_EQ(MyTools::getIntArray2ByStrArray2(MyTools::splitStrToArray2("[1|2][3|4|5]")),
            (Ints2{{1, 2}, {3, 4, 5}}));
  EXPECT_EQ(MyTools::getIntArray2ByStrArray2(MyTools::splitStrToArray2("[1][]")), (Ints2{{1}, {}}));
  EXPECT_EQ(MyTools::getIntArray2ByStrArray2(MyTools::splitStrToArray2("1|2")), std::nullopt);
  EXPECT_EQ(MyTools::getIntArray2ByStrArray2(std::nullopt), std::nullopt);
  EXPECT_EQ(MyTools::getFloatArray2ByStrArray2(MyTools::splitStrToArray2("[0.5][-1|2]")),
            (std::vector<std::vector<float>>{{0.5f}, {-1, 2}}));

  const std::string message =
      parseErrorOf([] { MyTools::getIntArray2ByStrArray2(MyTools::splitStrToArray2("[1][2|x]")); });
  EXPECT_TRUE(contains(message, "第 2 组第 2 项")) << message;
  EXPECT_TRUE(contains(message, "\"x\"")) << message;
}

TEST(TextCells, Vector3Lists) {
  EXPECT_EQ(MyTools::getVector3ArrayByStr("[1|2|3][4|5|-6]"),
            (std::vector<Vector3>{{1, 2, 3}, {4, 5, -6}}));
  EXPECT_EQ(MyTools::getVector3ArrayByStr("1|2|3"), std::nullopt);  // no group
  EXPECT_EQ(MyTools::getVector3ArrayByStr("null"), std::nullopt);

  const std::string message = parseErrorOf([] { MyTools::getVector3ArrayByStr("[1|2|3][4|5]"); });
  EXPECT_TRUE(contains(message, "第 2 组")) << message;
}
