/*
 * Supplies the replaceable wall clock and converts between calendar dates and ticks. Both
 * conversions go through a day count relative to 1970-01-01, using 400-year eras of 146097 days
 * and years that start in March. Game code reaches the current clock through wallClock, which
 * follows whatever setWallClock installed last.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace tl::engine {

namespace {

SystemClock gSystemClock;
Clock* gClock = &gSystemClock;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count to the previous year, which puts the leap day at the year's end.
  // 1970-01-01 thus becomes year 1969: era 4, year 369 of the era, day 306, which sums to 719468
  // and returns 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The 153/5 formula yields the days before each month counted from March: 0, 31, 61, 92 and so
  // on.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Floor division, so ticks before an epoch still fall into the right day.
int64_t floorDiv(int64_t a, int64_t b) {
  // Plain division rounds toward zero; -1 by 10 must give -1 here, not 0.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

}  // namespace

int64_t SystemClock::localTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const int64_t sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  // tm_gmtoff is the zone's offset east of UTC in seconds, daylight saving included, so it is
  // added to the UTC ticks.
  return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t SystemClock::unixSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t FakeClock::unixSeconds() const {
  // The offset is subtracted to get back to UTC: local ticks at the 1970 epoch with an offset of
  // 3600 give -3600.
  return (mTicks - kUnixEpochTicks) / kTicksPerSecond - mUtcOffsetSeconds;
}

int64_t ticksFromLocalDate(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The time parts are simply summed, so hour 24 lands on midnight of the next day.
  const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return kUnixEpochTicks + secs * kTicksPerSecond;
}

LocalDateTime localDateFromTicks(int64_t ticks) {
  // Days counted from 0001-01-01 first, so no tick count overflows.
  const int64_t days0001 = floorDiv(ticks, kTicksPerDay);
  const int64_t dayTicks = ticks - days0001 * kTicksPerDay;
  // The epoch is exactly 719162 whole days, so this division loses nothing.
  const int64_t days = days0001 - kUnixEpochTicks / kTicksPerDay;

  // Civil date from days since 1970-01-01 (the inverse of daysFromCivil).
  const int64_t z = days + 719468;
  const int64_t era = floorDiv(z, 146097);
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing by 365; the era's last day, 146096, gives
  // year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // Month index 0 is March, so 10 and 11 become January and February, and the year below gets back
  // the one it lost.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;

  LocalDateTime t;
  t.mYear = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
  t.mMonth = static_cast<int>(m);
  t.mDay = static_cast<int>(d);
  t.mHour = static_cast<int>(dayTicks / (3600 * kTicksPerSecond));
  t.mMinute = static_cast<int>(dayTicks / (60 * kTicksPerSecond) % 60);
  t.mSecond = static_cast<int>(dayTicks / kTicksPerSecond % 60);
  t.mMillisecond = static_cast<int>(dayTicks / kTicksPerMillisecond % 1000);
  // 1970-01-01 was a Thursday.
  const int64_t weekday = (days + 4) % 7;
  // The remainder keeps its sign: 5 days before the epoch gives -1, which becomes 6, Saturday.
  t.mDayOfWeek = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
  return t;
}

Clock& wallClock() {
  return *gClock;
}

Clock* setWallClock(Clock* clock) {
  Clock* previous = gClock;
  // The installed clock must outlive its use; passing the returned pointer back later undoes the
  // change.
  gClock = clock ? clock : &gSystemClock;
  return previous;
}

}  // namespace tl::engine
