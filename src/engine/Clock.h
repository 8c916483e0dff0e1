// The wall clock. Game code reads local wall-clock time in ticks (100 ns since 0001-01-01 00:00,
// local time); tests put a FakeClock in place of the system clock to make time deterministic.
#pragma once

#include <cstdint>

namespace tl::engine {

// Ticks per second and per millisecond.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMillisecond = 10'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock time in ticks. Not monotonic: it follows the device clock and time zone.
  virtual int64_t localTicks() const = 0;
  // Seconds since 1970-01-01 UTC (what web requests carry).
  virtual int64_t unixSeconds() const = 0;
};

class SystemClock : public Clock {
 public:
  int64_t localTicks() const override;
  int64_t unixSeconds() const override;
};

// A clock that stands still until told to move. Its unix time follows its local ticks with the
// given UTC offset.
class FakeClock : public Clock {
 public:
  explicit FakeClock(int64_t localTicks = kUnixEpochTicks, int64_t utcOffsetSeconds = 0)
      : mTicks(localTicks), mUtcOffsetSeconds(utcOffsetSeconds) {}
  int64_t localTicks() const override { return mTicks; }
  int64_t unixSeconds() const override;
  void setTicks(int64_t ticks) { mTicks = ticks; }
  void advanceMs(int64_t ms) { mTicks += ms * kTicksPerMillisecond; }

 private:
  int64_t mTicks;
  int64_t mUtcOffsetSeconds;
};

// Ticks of a local calendar date and time (month 1-12, day 1-31).
int64_t ticksFromLocalDate(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0);

// A local calendar date and time of day, as read from a tick count.
struct LocalDateTime {
  int mYear = 1;
  int mMonth = 1;  // 1-12
  int mDay = 1;    // 1-31
  int mHour = 0;
  int mMinute = 0;
  int mSecond = 0;
  int mMillisecond = 0;
  int mDayOfWeek = 1;  // 0 = Sunday; 0001-01-01 was a Monday
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The calendar date and time of a tick count (the inverse of ticksFromLocalDate, proleptic
// Gregorian calendar); sub-millisecond ticks are dropped.
LocalDateTime localDateFromTicks(int64_t ticks);

// The clock in use: the system clock unless one was installed.
Clock& wallClock();
// Installs a clock (not owned; nullptr restores the system clock). Returns the previous one.
Clock* setWallClock(Clock* clock);

}  // namespace tl::engine
