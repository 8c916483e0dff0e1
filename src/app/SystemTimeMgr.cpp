/*
 * Reads the clock in ticks and converts between ticks, seconds and milliseconds. doSave stores the
 * time as text in milliseconds and doLoad turns it back into both units, so doLoad has to run
 * before judgeNewDay(-1) can use the saved stamp.
 */
#include "app/SystemTimeMgr.h"

#include <charconv>
#include <string>

#include "app/DayJudge.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "util/BaseDebug.h"
#include "util/MyTools.h"

namespace tl {

SystemTimeMgr::SystemTimeMgr() : mStarTime(MyTools::getCurWSec()) {}

int64_t SystemTimeMgr::getWS() const {
  return MyTools::getCurWSec();
}

int64_t SystemTimeMgr::GetRenewalTaskTime() const {
  return (getWS() - mStarTime) / WS;
}

bool SystemTimeMgr::judgeNewDay(int64_t preTime) const {
  // With no stamp loaded, mSaveDate is 0, so far back that the 24-hour rule answers true.
  return DayJudge::resetHourPassed(preTime == -1 ? mSaveDate : preTime, getWS(), 12);
}

int64_t SystemTimeMgr::DateTimeToUnixTimestamp(int64_t ticks) {
  return (ticks - engine::kUnixEpochTicks) / WS;
}

int32_t SystemTimeMgr::GetMillionSecFrom1970(int64_t ret) {
  // The difference has to fit 32 bits, about 24 days in milliseconds either way.
  return static_cast<int32_t>(ret - engine::wallClock().unixSeconds() * 1000);
}

void SystemTimeMgr::doSave() {
  engine::prefs().setString(SAVE_MS, std::to_string(MyTools::getCurMSec()));
}

void SystemTimeMgr::doLoad() {
  const std::string text = engine::prefs().getString(SAVE_MS);
  if (text.empty()) return;
  int64_t ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  // Testing end refuses trailing characters: "123x" reads as 123 but stops before the x.
  if (error != std::errc() || end != text.data() + text.size()) {
    BaseDebug::printError("SystemTimeMgr.doLoad: the preference " + std::string(SAVE_MS) +
                          " is not a number: \"" + text + "\"");
    return;
  }
  mSaveMS = ms;
  mSaveDate = ms * engine::kTicksPerMillisecond;
}

}  // namespace tl
