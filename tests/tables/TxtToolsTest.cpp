/*
 * Reads scripts of "key = value" lines and checks which typed map each value lands in, which
 * spellings are refused, and what remains after a reading that stops. A test writes its script
 * below a resource root of its own, lets TxtTools read it and then asks the getters. TxtTools
 * keeps its results between calls, so each reading follows a clear(), either in SetUp() or in the
 * test's loop. Looking a key up in all the maps at once shows a value stored in the wrong one as
 * well as a missing one.
 */
#include "tables/TxtTools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <variant>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "util/Errors.h"

namespace fs = std::filesystem;
using namespace tl;

namespace {

// A fresh resource root holding only the script the test writes, with the log captured.
class TxtToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart. The folder is removed
    // first in case an earlier run with the same id left it behind.
    mDir = fs::temp_directory_path() / ("tl_txttools_" + std::to_string(getpid()));
    fs::remove_all(mDir);
    fs::create_directories(mDir / "Config");
    engine::resources().setRoot(mDir);
    TxtTools::clear();
  }
  void TearDown() override {
    TxtTools::clear();
    engine::resources().setRoot(mPreviousRoot);
    fs::remove_all(mDir);
  }

  void read(const std::string& script) {
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. The file carries an extra ".txt", while messages call it Config/Config.lua.
    std::ofstream(mDir / "Config/Config.lua.txt", std::ios::binary) << script;
    TxtTools::ReadLuaTxt();
  }
  bool errorLogged(const std::string& text) const { return mLog.contains(text); }
  bool anyError() const {
    for (const auto& entry : mLog.entries()) {
      if (entry.level == engine::LogLevel::Error) return true;
    }
    return false;
  }

  fs::path mDir;
  // Taken when the fixture is constructed, before SetUp() changes the root, so that TearDown() can
  // restore it.
  fs::path mPreviousRoot = engine::resources().root();
  engine::MemoryLogSink mLog;
  // Declared after mLog and so destroyed before it; the scope never outlives the sink it refers
  // to.
  engine::ScopedLogSink mScope{mLog};
};

using Stored = std::variant<bool, int32_t, int64_t, float, std::string, std::vector<bool>,
                            std::vector<int32_t>, std::vector<int64_t>, std::vector<float>,
                            std::vector<std::string>>;

// The value of key in each map that holds it, in the order of Stored's kinds.
std::vector<Stored> storedValues(std::string_view key) {
  // The order decides the order of the result, so a new kind goes to the same place here and in
  // Stored.
  const std::vector<std::function<Stored()>> getters = {
      [&] { return Stored(TxtTools::GetBool(key)); },
      [&] { return Stored(TxtTools::GetInt(key)); },
      [&] { return Stored(TxtTools::GetLong(key)); },
      [&] { return Stored(TxtTools::GetFloat(key)); },
      [&] { return Stored(TxtTools::GetStr(key)); },
      [&] { return Stored(TxtTools::GetBoolArray(key)); },
      [&] { return Stored(TxtTools::GetIntArray(key)); },
      [&] { return Stored(TxtTools::GetLongArray(key)); },
      [&] { return Stored(TxtTools::GetFloatArray(key)); },
      [&] { return Stored(TxtTools::GetStrArray(key)); }};
  std::vector<Stored> found;
  for (const auto& get : getters) {
    // A map without the key answers with MissingKeyError, which only means "not here". Another
    // exception passes through and fails the test.
    try {
      found.push_back(get());
    } catch (const MissingKeyError&) {
    }
  }
  return found;
}

struct SpellingCase {
  std::string line;
  Stored expected;
};

// Spaces go even inside quotes, and the outer characters are taken as the quotes. So "red" -- main
// first becomes "red"--main and then loses its first and last character.
TEST_F(TxtToolsTest, SpellingSelectsTheOneMapAndTheValue) {
  // 1234567890 would fit an int32_t but is stored as a long, while the nine digits of 123456789
  // stay an int. In {0x10, 20} the second element is read as hexadecimal too: 2 * 16 = 32.
  const std::vector<SpellingCase> cases = {
      {"k = 0x1F", int32_t{31}},
      {"k = {0x10, 20}", std::vector<int32_t>{16, 32}},
      {"k = \"abc\"", std::string("abc")},
      {"k = \"a b  c\"", std::string("abc")},
      {"k = \"\"", std::string()},
      {"k = 123456789", int32_t{123456789}},
      {"k = -42", int32_t{-42}},
      {"k = 1234567890", int64_t{1234567890}},
      {"k = 1.5", 1.5f},
      {"k = true", true},
      {"k = false", false},
      {"k = {1.5, 2}", std::vector<float>{1.5f, 2.0f}},
      {"k = {1, 2, 3}", std::vector<int32_t>{1, 2, 3}},
      {"k = {1234567890, 7}", std::vector<int64_t>{1234567890, 7}},
      {"k = {true, FALSE}", std::vector<bool>{true, false}},
      {"k = {\"a\", \"b c\"}", std::vector<std::string>{"a", "bc"}},
      // Text after a value is part of it; after a list's "}" it is ignored.
      {"k = \"red\" -- main", std::string("red\"--mai")},
      {"k = {1, 2} -- two", std::vector<int32_t>{1, 2}},
  };
  for (const SpellingCase& c : cases) {
    SCOPED_TRACE(c.line);
    TxtTools::clear();
    read(c.line + "\n");
    EXPECT_FALSE(anyError());
    // Comparing with a list of one also proves that no other map holds the key. Variants are equal
    // only if their types match, so an int 1 would not pass for a long 1.
    EXPECT_EQ(storedValues("k"), std::vector<Stored>{c.expected});
  }
}

TEST_F(TxtToolsTest, UnparsableValueAbortsTheReadingAtItsLine) {
  // The order in a list matters: {1.5, 2} is a float list, but {2, 1.5} is refused. A single
  // "True" is refused although a list accepts FALSE, and the last number is beyond even an
  // int64_t.
  const std::vector<std::string> values = {
      "12ab", "{2, 1.5}", "truex",  "1.5.2",      "0xZZ", "0x",  "",
      "\"",   "{1, 2",    "{1,,2}", "{\"a\", b}", "True", "1e5", "99999999999999999999"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    TxtTools::clear();
    // Each round expects the same message, so one left from the round before would hide a missing
    // one.
    mLog.clear();
    read("before = 1\nbad = " + value + "\nafter = 2\n");
    EXPECT_TRUE(errorLogged("Config/Config.lua 第2行 键:bad"));
    EXPECT_EQ(TxtTools::GetInt("before"), 1);
    EXPECT_TRUE(storedValues("bad").empty());
    EXPECT_TRUE(storedValues("after").empty());
  }
}

TEST_F(TxtToolsTest, RepeatedKeyAbortsTheReadingAndKeepsTheFirstValue) {
  // The second spelling would go to the string map, yet it is refused as well: a key must be
  // unique across all the maps, not just within one.
  for (const std::string second : {"a = 2", "a = \"x\""}) {
    SCOPED_TRACE(second);
    TxtTools::clear();
    mLog.clear();
    read("a = 1\n" + second + "\nb = 3\n");
    EXPECT_TRUE(errorLogged("第2行 键:a"));
    EXPECT_EQ(storedValues("a"), std::vector<Stored>{int32_t{1}});
    EXPECT_TRUE(storedValues("b").empty());
  }
}

TEST_F(TxtToolsTest, EmptyListIsReportedAndStoresNothing) {
  // Unlike a bad value, an empty list does not stop the reading, so f is still stored.
  read("e = { }\nf = 2\n");
  EXPECT_TRUE(errorLogged("TxtTools.Resolve 有空数组! e = {}"));
  EXPECT_TRUE(storedValues("e").empty());
  EXPECT_EQ(TxtTools::GetInt("f"), 2);
}

TEST_F(TxtToolsTest, CommentsAndLineEnds) {
  for (const std::string eol : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(eol));
    TxtTools::clear();
    mLog.clear();
    // Blank lines and lines without an assignment count as lines, which makes "bad" the sixth. If
    // "\r\n" counted as two line ends, the number would be wrong.
    read("-- c = 9" + eol + "a = 1" + eol + eol + "no assignment here" + eol + "  -- d = 4" + eol +
         "bad = x" + eol + "z = 0" + eol);
    EXPECT_TRUE(storedValues("c").empty());
    EXPECT_EQ(TxtTools::GetInt("a"), 1);
    // Only a line that starts with "--" is a comment: this one is the key "--d".
    EXPECT_EQ(TxtTools::GetInt("--d"), 4);
    EXPECT_TRUE(errorLogged("第6行 键:bad"));
  }
}

TEST_F(TxtToolsTest, ByteOrderMarkIsNotPartOfTheFirstLine) {
  // The mark stands right before the "--", so this line begins as a comment only once the mark is
  // taken off.
  read("\xEF\xBB\xBF-- note = 1\nk = 2\n");
  EXPECT_FALSE(anyError());
  EXPECT_EQ(TxtTools::GetInt("k"), 2);
}

TEST_F(TxtToolsTest, MissingScriptIsLogged) {
  TxtTools::ReadLuaTxt();
  EXPECT_TRUE(errorLogged("TxtTools.ReadLuaTxt 未找到配置文件:Config/Config.lua"));
}

TEST_F(TxtToolsTest, AReadingThatStopsSaysWhereAndWhichSettingsItLeftOut) {
  // A setting counts as present only in the map of its kind, so a = "1" leaves the int setting "a"
  // missing.
  const std::vector<LuaSetting> wanted = {{"a", LuaKind::Int}, {"s", LuaKind::StrArray}};
  struct Case {
    const char* what;
    const char* file;  // below Config/, nullptr for none
    std::string script;
    std::string error;  // a part of ReadError(), empty when the whole script was read
    std::vector<std::string> missing;
  };
  const std::vector<Case> cases = {
      {"whole", "Config.lua.txt", "a = 1\ns = {\"x\"}\n", "", {}},
      {"a repeated key on line 2",
       "Config.lua.txt",
       "a = 1\na = 2\ns = {\"x\"}\n",
       "第2行 键:a",
       {"s"}},
      {"a bad value", "Config.lua.txt", "a = 1x\ns = {\"x\"}\n", "第1行 键:a", {"a", "s"}},
      {"a value of another kind", "Config.lua.txt", "a = \"1\"\ns = {1}\n", "", {"a", "s"}},
      {"no script", nullptr, "", "未找到配置文件:Config/Config.lua", {"a", "s"}},
      {"only a copy beside it",
       "Config.lua.bak",
       "a = 1\ns = {\"x\"}\n",
       "未找到配置文件",
       {"a", "s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TxtTools::clear();
    // Removes the previous case's script, which the cases without a Config.lua.txt would otherwise
    // read.
    fs::remove_all(mDir / "Config");
    fs::create_directories(mDir / "Config");
    if (c.file) std::ofstream(mDir / "Config" / c.file, std::ios::binary) << c.script;
    TxtTools::ReadLuaTxt();
    if (c.error.empty()) {
      EXPECT_EQ(TxtTools::ReadError(), "");
    } else {
      EXPECT_NE(TxtTools::ReadError().find(c.error), std::string::npos) << TxtTools::ReadError();
    }
    // The keys come in the order of `wanted`. After a repeated "a" only "s" is missing, because
    // the first value of "a" was kept.
    EXPECT_EQ(TxtTools::missingKeys(wanted), c.missing);
  }
  // The last case ended with an error, so this shows that clear() drops the error along with the
  // values.
  TxtTools::clear();
  EXPECT_EQ(TxtTools::ReadError(), "");
}

TEST_F(TxtToolsTest, ShippedScriptDefinesTheKeysTheGameReads) {
  // Copies the real script under the name the reader looks for, so editing the shipped settings
  // can fail this test.
  fs::copy_file(fs::path(TL_TEST_DIR) / "../../content/Config.lua", mDir / "Config/Config.lua.txt");
  TxtTools::ReadLuaTxt();
  EXPECT_FALSE(anyError());
  EXPECT_TRUE(TxtTools::missingKeys(ConfigLuaProperty::GameKeys).empty());
  EXPECT_GT(TxtTools::GetInt("defaultHeroID"), 0);
  for (const char* key : {"addParamColor", "decParamColor", "setParamColor"}) {
    EXPECT_TRUE(TxtTools::GetStr(key).starts_with("#")) << key;
  }
  EXPECT_FALSE(TxtTools::GetStrArray("saveGoodsPage").empty());
  for (std::string_view key :
       {ConfigLuaProperty::UpdateDayTime, ConfigLuaProperty::UpdateDanTime}) {
    const int hour = TxtTools::GetInt(key);
    EXPECT_TRUE(hour >= 0 && hour < 24) << key;
  }
}

}  // namespace
