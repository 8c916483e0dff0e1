// SystemTimeMgr (reached as Singleton<SystemTimeMgr>::Ins()): wall-clock readings in ticks
// (100 ns since 0001-01-01, local time), the new-day test and a saved time stamp in the
// preference store.
#pragma once

#include <cstdint>
#include <string_view>

namespace tl {

class SystemTimeMgr {
 public:
  static constexpr std::string_view SAVE_MS = "SystemTimeMgr.SaveWS";
  static constexpr int64_t WS = 10'000'000;  // ticks per second
  static constexpr int64_t HOUR_SEC = 3600;
  static constexpr int64_t DAY_WS = 864'000'000'000;  // ticks per day

  SystemTimeMgr();

  int64_t mSaveMS = -1;   // the stamp read by doLoad, in milliseconds; -1: none
  int64_t mSaveDate = 0;  // the same stamp in ticks
  int64_t mStarTime = 0;  // ticks at construction

  int64_t getWS() const;
  // Whole seconds since construction.
  int64_t GetRenewalTaskTime() const;
  // Whether a new day began since preTime (ticks; -1: the saved stamp): after 24 hours, or when
  // the hour 12 passed (the reset rule of DayJudge).
  bool judgeNewDay(int64_t preTime) const;
  // Whole seconds from 1970-01-01 00:00 to a local tick count.
  static int64_t DateTimeToUnixTimestamp(int64_t ticks);
  // ret minus the milliseconds from 1970-01-01 UTC to now, as a 32-bit number.
  static int32_t GetMillionSecFrom1970(int64_t ret);
  // Writes the current milliseconds to the preference store; doLoad reads them back (a stamp
  // that does not read as a number is refused with a message and leaves none).
  void doSave();
  void doLoad();
};

}  // namespace tl
