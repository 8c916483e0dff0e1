/*
 * Checks the services beneath the scene: wall clock, random numbers, log, resource files, data
 * folder and saved preferences. The clock, the random source and the log sink are shared by the
 * whole process, so a test that replaces one puts the former one back before its own local object
 * is destroyed. Tests that need files write them into a folder emptied at their start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/EngineTestSupport.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using namespace tl::engine;

using tl::engine::testing::freshFolder;
using tl::engine::testing::writeFile;

TEST(Clock, CalendarDatesMapToTicks) {
  // Ticks count from the first day of year 1, so that date is zero.
  EXPECT_EQ(ticksFromLocalDate(1, 1, 1), 0);
  EXPECT_EQ(ticksFromLocalDate(1970, 1, 1), kUnixEpochTicks);
  // A century year is a leap year only if 400 divides it, as it does 2000. The 29th of February
  // therefore lies between the two dates and they are two days apart, not one.
  EXPECT_EQ(ticksFromLocalDate(2000, 3, 1) - ticksFromLocalDate(2000, 2, 28),
            2 * 86400 * kTicksPerSecond);  // 2000 is a leap year
}

TEST(Clock, FakeClockIsInstalledAndMoves) {
  // The second argument is the offset from UTC in seconds: 08:00 local time at eight hours ahead
  // is midnight UTC.
  FakeClock fake(ticksFromLocalDate(2026, 12, 23, 8), 8 * 3600);
  Clock* previous = setWallClock(&fake);
  EXPECT_EQ(wallClock().localTicks(), ticksFromLocalDate(2026, 12, 23, 8));
  fake.advanceMs(1500);
  // A tick is 100 ns, so 1500 ms are 1500 * 10,000 = 15,000,000 ticks.
  EXPECT_EQ(wallClock().localTicks(), ticksFromLocalDate(2026, 12, 23, 8) + 15'000'000);
  // Midnight UTC plus 1.5 s gives one whole second; the fraction is dropped.
  EXPECT_EQ(wallClock().unixSeconds(),
            (ticksFromLocalDate(2026, 12, 23, 0) - kUnixEpochTicks) / kTicksPerSecond + 1);
  // The installed clock is a local object, so leaving it in place would let later callers use a
  // dangling pointer.
  setWallClock(previous);
  EXPECT_NE(&wallClock(), &fake);
}

TEST(Clock, SystemClockIsNearUnixTime) {
  SystemClock c;
  const int64_t local = (c.localTicks() - kUnixEpochTicks) / kTicksPerSecond;
  // Local time differs from UTC by at most a time zone (±14 h).
  EXPECT_LE(std::llabs(local - c.unixSeconds()), 14 * 3600 + 5);
}

TEST(Random, SeedRepeatsAndRangesHold) {
  SeededRandom a(42), b(42);
  // Both generators start from the same seed and are asked for the same ranges, so they have to
  // stay in step.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    // The lower bound is included and the upper one is not: -2, -1, 0, 1 and 2 can come up, which
    // makes the five values counted below.
    const int v = a.range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    seen.insert(v);
    const float f = a.value01();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range answers its first argument.
  EXPECT_EQ(a.range(7, 7), 7);
  EXPECT_EQ(a.range(7, 3), 7);
}

TEST(Random, InstalledSourceIsUsed) {
  struct Fixed : RandomSource {
    uint32_t nextU32() override { return 5; }
  } fixed;
  RandomSource* previous = setRandomSource(&fixed);
  // With 5 as the raw number the result matches the remainder 5 % 3 = 2.
  EXPECT_EQ(randomSource().range(0, 3), 2);
  setRandomSource(previous);
}

TEST(Log, SinksCaptureAndRestore) {
  MemoryLogSink mem;
  {
    // The inner block ends the redirection, so that the last check of the test sees the standard
    // sink again.
    ScopedLogSink scope(mem);
    log(LogLevel::Warning, "careful");
    log(LogLevel::Error, "broken thing");
  }
  EXPECT_TRUE(mem.contains("broken"));
  // Without a level the search does not find warnings; the next line has to ask for them by level.
  EXPECT_FALSE(mem.contains("careful"));
  EXPECT_TRUE(mem.contains("careful", LogLevel::Warning));
  EXPECT_EQ(&logSink(), &standardLogSink());
}

TEST(Log, StandardSinkCopiesToFile) {
  const fs::path dir = freshFolder("log");
  StandardLogSink sink;
  sink.setEcho(false);
  // Only the outer folder exists so far, so opening the file must also create "logs".
  ASSERT_TRUE(sink.openFile(dir / "logs/taleloom.log"));
  const double before = secondsSinceStart();
  sink.write(LogLevel::Error, "表格 broken");
  const double after = secondsSinceStart();
  std::ifstream in(dir / "logs/taleloom.log");
  std::string line;
  std::getline(in, line);
  // "[  0.012345] [error] 表格 broken": the seconds since the program started, then the entry.
  ASSERT_EQ(line.find("] [error] 表格 broken"), 11u) << line;
  ASSERT_EQ(line.front(), '[');
  // The stamp takes the ten characters after the bracket, padded on the left, and std::stod skips
  // the blanks. It has six decimals, hence the tolerance of 1e-6 against the two times read around
  // the write.
  const double stamp = std::stod(line.substr(1, 10));
  EXPECT_GE(stamp, before - 1e-6);
  EXPECT_LE(stamp, after + 1e-6);
}

TEST(Resources, FindsByPathWithoutExtensionAndLists) {
  const fs::path root = freshFolder("res");
  // Only the last extension is left off in a resource path: "Config.lua.txt" is asked for as
  // "Config/Config.lua".
  writeFile(root / "Config/Config.lua.txt", "a = 1");
  writeFile(root / "Config/Excel/Event.bytes", "E");
  writeFile(root / "Config/Excel/sub/Goods.bytes", "G");
  writeFile(root / "Plain", "p");
  ResourceStore store(root);
  EXPECT_EQ(store.loadText("Config/Config.lua"), "a = 1");
  EXPECT_EQ(store.loadText("Config/Excel/Event"), "E");
  EXPECT_EQ(store.loadText("Plain"), "p");
  EXPECT_FALSE(store.exists("Config/Excel/Missing"));
  EXPECT_FALSE(store.exists(""));
  // Listing goes down into subfolders and gives paths that loadText accepts: from the root,
  // without extension.
  EXPECT_EQ(store.list("Config/Excel/"),
            (std::vector<std::string>{"Config/Excel/Event", "Config/Excel/sub/Goods"}));
  EXPECT_TRUE(store.list("Nowhere").empty());
}

TEST(DataFolder, ResolvesInOrder) {
  struct Case {
    const char* cli;
    const char* taleloom;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Each row takes away the source that won in the row before. The third sets the variable to an
  // empty string, which counts the same as not set.
  const Case cases[] = {
      {"/cli", "/env", "/xdg", "/home/u", "/cli"},
      {nullptr, "/env", "/xdg", "/home/u", "/env"},
      {nullptr, "", "/xdg", "/home/u", "/xdg/taleloom"},
      {nullptr, nullptr, nullptr, "/home/u", "/home/u/.local/share/taleloom"},
  };
  for (const Case& c : cases) {
    // Overwrites or removes the variable, so that nothing from the environment or the row before
    // is left over.
    auto set = [](const char* name, const char* v) {
      if (v)
        setenv(name, v, 1);
      else
        unsetenv(name);
    };
    set("TALELOOM_DATA", c.taleloom);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(resolveDataFolder(c.cli ? c.cli : ""), fs::path(c.expected)) << c.expected;
  }
}

TEST(Prefs, RoundTripsAndSkipsBrokenLines) {
  const fs::path dir = freshFolder("prefs");
  PrefStore store(dir / "prefs");
  store.setInt("n", -7);
  store.setFloat("f", 0.25f);
  // Tab and newline separate the fields and entries of the file, so the value comes back whole
  // only if these characters and the backslash are escaped.
  store.setString("SaveLanguage", "chs\tx\\y\nz");
  ASSERT_TRUE(store.save());

  PrefStore again(dir / "prefs");
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getInt("n"), -7);
  EXPECT_FLOAT_EQ(again.getFloat("f"), 0.25f);
  EXPECT_EQ(again.getString("SaveLanguage"), "chs\tx\\y\nz");
  EXPECT_EQ(again.getInt("SaveLanguage", 3), 3);  // another kind answers the default
  EXPECT_FALSE(again.hasKey("missing"));

  writeFile(dir / "prefs", "i\tgood\t5\ni\tbad\tx5\nq\tkind\t1\ngarbage\ns\tlast\tok\n");
  MemoryLogSink mem;
  // Declared after the sink it installs, so it is destroyed first and the log never points at a
  // dead sink.
  ScopedLogSink scope(mem);
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getInt("good"), 5);
  EXPECT_FALSE(again.hasKey("bad"));
  EXPECT_EQ(again.getString("last"), "ok");
  EXPECT_TRUE(mem.contains("line 2", LogLevel::Warning));
  EXPECT_TRUE(mem.contains("line 4", LogLevel::Warning));
}
