#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace tl::engine {

namespace {

SystemClock gSystemClock;
Clock* gClock = &gSystemClock;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int64_t SystemClock::localTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const int64_t sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t SystemClock::unixSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t FakeClock::unixSeconds() const {
  return (mTicks - kUnixEpochTicks) / kTicksPerSecond - mUtcOffsetSeconds;
}

int64_t ticksFromLocalDate(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return kUnixEpochTicks + secs * kTicksPerSecond;
}

Clock& wallClock() { return *gClock; }

Clock* setWallClock(Clock* clock) {
  Clock* previous = gClock;
  gClock = clock ? clock : &gSystemClock;
  return previous;
}

}  // namespace tl::engine
