/*
 * Decides whether the reset hour belonging to a key has passed since the key's stored time. The
 * Refresh methods set these times to now, and saveFields lists both for saving.
 */
#include "app/DayJudge.h"

#include "tables/TxtTools.h"
#include "util/MyTools.h"

namespace tl {

void DayJudge::RefreshLastDanTime() {
  mLastDanTime = MyTools::getCurWSec();
}

void DayJudge::RefreshLastPriceTime() {
  mLastPriceTime = MyTools::getCurWSec();
}

bool DayJudge::CanPrice(std::string_view str) const {
  // An unknown key gets 0, so a present-day clock is more than a day past it and the answer is
  // true.
  const int64_t last = str == ConfigLuaProperty::UpdateDayTime   ? mLastPriceTime
                       : str == ConfigLuaProperty::UpdateDanTime ? mLastDanTime
                                                                 : 0;
  const int64_t now = MyTools::getCurWSec();
  if (now - last >= MyTools::DayWS) return true;
  return resetHourPassed(last, now, TxtTools::GetInt(str));
}

const SaveFieldTable<DayJudge>& DayJudge::saveFields() {
  static const SaveFieldTable<DayJudge> table("DayJudge",
                                              {field("mLastPriceTime", &DayJudge::mLastPriceTime),
                                               field("mLastDanTime", &DayJudge::mLastDanTime)});
  return table;
}

bool DayJudge::resetHourPassed(int64_t last, int64_t now, int hour) {
  if (now - last >= MyTools::DayWS) return true;
  const engine::LocalDateTime l = engine::localDateFromTicks(last);
  const engine::LocalDateTime n = engine::localDateFromTicks(now);
  // With hour 5, 22:00 to 04:00 the next day is false, but 04:00 to 03:00 the next day is true.
  if (l.mDay != n.mDay) return !(n.mHour < hour && l.mHour >= hour);
  return l.mHour < hour && hour <= n.mHour;
}

}  // namespace tl
