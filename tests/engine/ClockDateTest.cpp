#include <gtest/gtest.h>

#include "engine/Clock.h"

using namespace tl::engine;

namespace {

struct DateCase {
  int year, month, day, hour, minute, second;
  int dayOfWeek;
};

}  // namespace

TEST(ClockDate, ReadsBackWhatTicksFromLocalDateWrote) {
  const DateCase cases[] = {
      {1, 1, 1, 0, 0, 0, 1},          // the first tick, a Monday
      {1969, 12, 31, 23, 59, 59, 3},  // the second before the Unix epoch
      {1970, 1, 1, 0, 0, 0, 4},
      {2000, 2, 29, 12, 30, 15, 2},  // leap day of a century leap year
      {2100, 3, 1, 0, 0, 0, 1},      // 2100 is not a leap year
      {2026, 12, 27, 8, 5, 9, 0},    // a Sunday
      {9999, 12, 31, 23, 59, 59, 5},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const LocalDateTime t =
        localDateFromTicks(ticksFromLocalDate(c.year, c.month, c.day, c.hour, c.minute, c.second));
    EXPECT_EQ(t,
              (LocalDateTime{c.year, c.month, c.day, c.hour, c.minute, c.second, 0, c.dayOfWeek}));
  }
}

TEST(ClockDate, KeepsMillisecondsAndDropsFinerTicks) {
  const int64_t ticks =
      ticksFromLocalDate(2026, 6, 1, 23, 59, 59) + 999 * kTicksPerMillisecond + 9'999;
  const LocalDateTime t = localDateFromTicks(ticks);
  EXPECT_EQ(t.mSecond, 59);
  EXPECT_EQ(t.mMillisecond, 999);
  // One more tick is the next day.
  const LocalDateTime next = localDateFromTicks(ticks + 1);
  EXPECT_EQ(next, (LocalDateTime{2026, 6, 2, 0, 0, 0, 0, 2}));
}

TEST(ClockDate, EveryDayOfALeapYearRoundTrips) {
  int64_t ticks = ticksFromLocalDate(2024, 1, 1, 6);
  int dayOfWeek = 1;  // 2024-01-01 was a Monday
  for (int i = 0; i < 366; ++i, ticks += 86400 * kTicksPerSecond) {
    const LocalDateTime t = localDateFromTicks(ticks);
    ASSERT_EQ(ticksFromLocalDate(t.mYear, t.mMonth, t.mDay, t.mHour), ticks) << "day " << i;
    ASSERT_EQ(t.mDayOfWeek, dayOfWeek) << "day " << i;
    dayOfWeek = (dayOfWeek + 1) % 7;
  }
  EXPECT_EQ(localDateFromTicks(ticks).mYear, 2025);
}
