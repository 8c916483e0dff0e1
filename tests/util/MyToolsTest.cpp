#include "util/MyTools.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "util/Errors.h"
#include "util/TextConfig.h"

using namespace tl;
using engine::Color;
using engine::FakeClock;
using engine::LocalDateTime;
using engine::ticksFromLocalDate;

namespace {

// Installs a fake wall clock for one test.
class MyToolsClock : public testing::Test {
 protected:
  MyToolsClock() : mPrevious(engine::setWallClock(&mClock)) {}
  ~MyToolsClock() override { engine::setWallClock(mPrevious); }
  FakeClock mClock{ticksFromLocalDate(2026, 12, 23, 8, 30, 15) + 1234 * 10'000 + 5'678};
  engine::Clock* mPrevious;
};

// Restores the text settings a test changes.
class MyToolsText : public testing::Test {
 protected:
  ~MyToolsText() override { textConfig() = mSaved; }
  TextConfig mSaved = textConfig();
};

}  // namespace

// ---- time and clock ----------------------------------------------------------------------------

TEST_F(MyToolsClock, ReadsTheWallClockAndFollowsItBackwards) {
  const int64_t start = mClock.localTicks();
  EXPECT_EQ(MyTools::getCurWSec(), start);
  EXPECT_EQ(MyTools::getCurMSec(), start / 10'000);
  EXPECT_EQ(MyTools::GetCurDate(), (LocalDateTime{2026, 12, 23, 8, 30, 16, 234, 3}));

  // The device clock set back an hour: readings go backwards with it.
  mClock.setTicks(start - MyTools::SecToWS(3600));
  EXPECT_EQ(MyTools::getCurMSec(), start / 10'000 - 3'600'000);
  EXPECT_EQ(MyTools::GetCurDate().mHour, 7);
}

TEST(MyToolsTime, TickConstantsAndConversion) {
  EXPECT_EQ(MyTools::SecToWS(3), 30'000'000);
  EXPECT_EQ(MyTools::DayWS, MyTools::SecToWS(86400));
  EXPECT_EQ(MyTools::DayWS, ticksFromLocalDate(2026, 3, 2) - ticksFromLocalDate(2026, 3, 1));
}

TEST(MyToolsTime, FillNumberD2PadsAfterTheSign) {
  const std::pair<int, const char*> cases[] = {
      {0, "00"},    {5, "05"},   {7, "07"},    {10, "10"},
      {123, "123"}, {-5, "-05"}, {-10, "-10"}, {INT_MIN, "-2147483648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(MyTools::fillNumberD2(value), text) << value;
}

TEST(MyToolsTime, SecondsToHHMMSS) {
  const std::pair<float, const char*> cases[] = {
      {0, "00:00:00"},         {3661, "01:01:01"},
      {25 * 3600, "25:00:00"},  // hours do not wrap at a day
      {360000, "100:00:00"},   {59.4f, "00:00:59"},
      {59.5f, "00:01:00"},  // half to even: 60
      {0.5f, "00:00:00"},   // half to even: 0
      {2.5f, "00:00:02"},      {1.5f, "00:00:02"},
      {NAN, "00:00:00"},       {1e30f, "596523:14:07"},  // clamped to the largest int
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(MyTools::transformSecondsToHHMMSS(seconds), text) << seconds;
  }
}

// ---- numbers -----------------------------------------------------------------------------------

TEST(MyToolsNumbers, FillNumberFHasExactlyTheDecimalsAsked) {
  struct Case {
    float value;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {2.5f, 2, "2.50"},         {1, 3, "1.000"}, {3.14159f, 2, "3.14"}, {-0.5f, 1, "-0.5"},
      {1234567, 1, "1234567.0"}, {2.5f, 0, "2"},  // an exact tie rounds to even
      {0.125f, 2, "0.12"},                        // likewise
      {0.126f, 2, "0.13"},       {7, -1, "7"},    // a negative count means none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyTools::fillNumberF(c.value, c.digits), c.text) << c.value << " " << c.digits;
  }
}

TEST(MyToolsNumbers, ToleranceComparisons) {
  EXPECT_TRUE(MyTools::floatZero(0.0009f));
  EXPECT_TRUE(MyTools::floatZero(-0.0009f));
  EXPECT_FALSE(MyTools::floatZero(0.0011f));
  EXPECT_TRUE(MyTools::floatEquals(1.0f, 1.0005f));
  EXPECT_TRUE(MyTools::floatEquals(-2.0005f, -2.0f));
  EXPECT_FALSE(MyTools::floatEquals(1.0f, 1.002f));

  const std::pair<float, bool> whole[] = {
      {5, true}, {3.0004f, true}, {-3.0004f, true}, {2.9999f, false}, {0.5f, false},
  };
  for (const auto& [value, isInt] : whole) EXPECT_EQ(MyTools::isFloatInt(value), isInt) << value;

  const std::pair<double, int32_t> rounded[] = {
      {2.5, 2},          {3.5, 4},          {-2.5, -2},         {2.49, 2},
      {std::nan(""), 0}, {1e20, INT32_MAX}, {-1e20, INT32_MIN},
  };
  for (const auto& [value, expected] : rounded)
    EXPECT_EQ(MyTools::roundToInt(value), expected) << value;
}

TEST(MyToolsNumbers, GetColorReadsRRGGBB) {
  EXPECT_EQ(MyTools::GetColor(0xFF8000), (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(MyTools::GetColor(0x123456), (Color{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}));
  EXPECT_EQ(MyTools::GetColor(0x7F0000FF), (Color{0, 0, 1, 1}));  // upper bits ignored
  EXPECT_EQ(MyTools::GetColor(-1), (Color{1, 1, 1, 1}));
}

TEST(MyToolsNumbers, GetIntByHexStr) {
  const std::pair<const char*, int32_t> good[] = {
      {"0xff", 255},           {"0x1F", 31},       {"0X1f", 31}, {"0x0", 0},
      {"0x7FFFFFFF", INT_MAX}, {"0xFFFFFFFF", -1},
  };
  for (const auto& [text, value] : good) EXPECT_EQ(MyTools::GetIntByHexStr(text), value) << text;

  for (const char* bad : {"", "0x", "ff", "0xzz", "0x1g", "0x-1", "0x 1", "0x100000000"}) {
    try {
      MyTools::GetIntByHexStr(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const ParseError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(bad) + "\""), std::string::npos)
          << e.what();
    }
  }
}

// ---- strings -----------------------------------------------------------------------------------

TEST(MyToolsStrings, NullStrAndGetString) {
  EXPECT_TRUE(MyTools::isNullStr(std::nullopt));
  EXPECT_TRUE(MyTools::isNullStr(""));
  EXPECT_TRUE(MyTools::isNullStr("null"));
  EXPECT_FALSE(MyTools::isNullStr("NULL"));
  EXPECT_FALSE(MyTools::isNullStr(" "));

  EXPECT_EQ(MyTools::getString("null", true), "null");
  EXPECT_EQ(MyTools::getString("null", false), std::nullopt);
  EXPECT_EQ(MyTools::getString("", false), std::nullopt);
  EXPECT_EQ(MyTools::getString(std::nullopt, true), "null");
  EXPECT_EQ(MyTools::getString("abc", false), "abc");
}

TEST(MyToolsStrings, SplitStrToArray) {
  struct Case {
    MaybeText text;
    const char* separators;
    std::optional<StrList> items;
  };
  const Case cases[] = {
      {std::nullopt, "|", std::nullopt},
      {"null", "|", std::nullopt},
      {"", "|", std::nullopt},
      {"a", "|", StrList{"a"}},
      {"a||b", "|", StrList{"a", "", "b"}},
      {"a\r\nb", "\r\n", StrList{"a", "", "b"}},  // each separator character splits
      {"|a|", "|", StrList{"", "a", ""}},
      {"a,b;c", ",;", StrList{"a", "b", "c"}},
      {"a|b", "", StrList{"a|b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyTools::splitStrToArray(c.text, c.separators), c.items) << c.text.value_or("(none)");
  }
}

TEST(MyToolsStrings, GetRemoveStr) {
  struct Case {
    const char* source;
    const char* flag;
    bool all;
    const char* result;
  };
  const Case cases[] = {
      {"a-b-c", "-", false, "ab-c"}, {"a-b-c", "-", true, "abc"},
      {"abc", "x", true, "abc"},     {"abc", "", true, "abc"},
      {"xxxx", "xx", false, "xx"},   {"xxxx", "xx", true, ""},
      {"axxxb", "xx", true, "axb"},  {"Config.lua", ".lua", false, "Config"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyTools::getRemoveStr(c.source, c.flag, c.all), c.result)
        << c.source << " " << c.flag << " " << c.all;
  }
}

TEST(MyToolsStrings, ReplaceMarkerReplacesOnlyTheFirst) {
  EXPECT_EQ(MyTools::replaceMarker("得到&金币", "&", "5"), "得到5金币");
  EXPECT_EQ(MyTools::replaceMarker("&&", "&", "1"), "1&");
  EXPECT_EQ(MyTools::replaceMarker("&", "&", ""), "");
  EXPECT_EQ(MyTools::replaceMarker("没有标记", "&", "x"), "没有标记");
  EXPECT_EQ(MyTools::replaceMarker("abc", "", "x"), "abc");
}

TEST_F(MyToolsText, ChangeStrBySymbolDefaultsToTheConfiguredMarker) {
  EXPECT_EQ(MyTools::changeStrBySymbol("得到[&]个[&]", "3"), "得到3个[&]");
  EXPECT_EQ(MyTools::changeStrBySymbol("a[&]b", "x", "&"), "a[x]b");
  EXPECT_EQ(MyTools::changeStrBySymbol("a&b", "x", "#"), "a&b");

  textConfig().StrReplace = "%s";
  EXPECT_EQ(MyTools::changeStrBySymbol("a%sb[&]", "x"), "axb[&]");
}

TEST_F(MyToolsText, GetStringListByStringUsesTheConfiguredSeparator) {
  EXPECT_EQ(MyTools::getStringListByString("Atlas/Ui|btn"), (StrList{"Atlas/Ui", "btn"}));
  EXPECT_EQ(MyTools::getStringListByString("null"), std::nullopt);

  textConfig().StringSplitFlag = ',';
  EXPECT_EQ(MyTools::getStringListByString("a|b,c"), (StrList{"a|b", "c"}));
}

TEST(MyToolsStrings, PathParts) {
  EXPECT_EQ(MyTools::getStrWithOutDir(std::nullopt), std::nullopt);
  EXPECT_EQ(MyTools::getStrWithOutDir("GameUI/GameUI"), "GameUI");
  EXPECT_EQ(MyTools::getStrWithOutDir("a/b/c"), "c");
  EXPECT_EQ(MyTools::getStrWithOutDir("c"), "c");
  EXPECT_EQ(MyTools::getStrWithOutDir("a/"), "");

  const std::pair<const char*, const char*> names[] = {
      {"Textures/Goods/sword.png", "sword"},
      {"a.b.c", "a.b"},
      {"dir.v2/name", "name"},
      {"name", "name"},
  };
  for (const auto& [path, name] : names) {
    EXPECT_EQ(MyTools::getImgNameWithOutPoint(path), name) << path;
  }
}

// ---- random and collections --------------------------------------------------------------------

TEST(MyToolsRandom, DrawsFromTheEngineSourceBelowMax) {
  for (int i = 0; i < 100; ++i) EXPECT_EQ(MyTools::getRandom(1), 0);
  EXPECT_EQ(MyTools::getRandom(0), 0);

  engine::SeededRandom seeded(7);
  engine::RandomSource* previous = engine::setRandomSource(&seeded);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(MyTools::getRandom(4));
  engine::setRandomSource(previous);
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(MyToolsCollections, NullListIsMissingOrEmpty) {
  using Ints = std::vector<int>;
  EXPECT_TRUE(MyTools::isNullList(std::optional<Ints>{}));
  EXPECT_TRUE(MyTools::isNullList(std::optional<Ints>{Ints{}}));
  EXPECT_FALSE(MyTools::isNullList(std::optional<Ints>{Ints{1}}));

  const Ints empty, one{1};
  EXPECT_TRUE(MyTools::isNullArray(static_cast<const Ints*>(nullptr)));
  EXPECT_TRUE(MyTools::isNullArray(&empty));
  EXPECT_FALSE(MyTools::isNullArray(&one));
}
