// DayJudge: the daily resets of the exchange shop and the daily prices, each at a configured hour
// of the day (the configuration values "UpdateDanTime" and "UpdateDayTime").
#pragma once

#include <cstdint>
#include <string_view>

#include "save/SaveFields.h"

namespace tl {

class DayJudge {
 public:
  int64_t mLastPriceTime = 0;  // wall-clock ticks of the last daily price reset
  int64_t mLastDanTime = 0;    // wall-clock ticks of the last restock

  void RefreshLastDanTime();
  void RefreshLastPriceTime();
  // Whether the reset hour configured under str ("UpdateDayTime" or "UpdateDanTime") has passed
  // since the last reset of that kind: always after 24 hours; across midnight unless the last
  // reset was at or after the hour and now is still before it; on the same day when the hour
  // lies in (last, now]. A missing configuration value raises MissingKeyError.
  bool CanPrice(std::string_view str) const;

  // The rule of CanPrice for two tick counts and a reset hour.
  static bool resetHourPassed(int64_t last, int64_t now, int hour);

  static const SaveFieldTable<DayJudge>& saveFields();
};

}  // namespace tl
