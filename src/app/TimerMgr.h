// TimerMgr: the named timers of one owner (the application, or one scene object). It owns its
// timers: single-name timers by name, shared-name timers in a list per name.
//
// Failure: a timer whose callback throws is logged and the step goes on with the next timer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/BaseTimer.h"

namespace tl {

enum class TimerType { Unknown = 0, Single = 1, Multiple = 2 };

class TimerMgr {
 public:
  TimerMgr() = default;
  ~TimerMgr();
  TimerMgr(const TimerMgr&) = delete;
  TimerMgr& operator=(const TimerMgr&) = delete;

  std::map<std::string, std::shared_ptr<BaseTimer>, std::less<>> mTimerSingleDic;
  std::map<std::string, std::vector<std::shared_ptr<BaseTimer>>, std::less<>> mTimerSameNameDic;

  // A single-name timer replaces any timer of its name (without running its end); a shared-name
  // one joins its name's list. Then the timer starts.
  void add(std::shared_ptr<BaseTimer> source);
  // Single: the single-name timer; Multiple: the whole list of that name; Unknown: the
  // single-name timer if there is one, else the list.
  void remove(std::string_view name, TimerType type);
  // Takes this timer out (not another that has its name by now).
  void remove(const BaseTimer& source);
  // Drops every timer without running its end.
  void clear();
  BaseTimer* getSingleTimer(std::string_view name) const;
  // None when the name has no list.
  const std::vector<std::shared_ptr<BaseTimer>>* getMultipleTimerList(std::string_view name) const;

  // Steps every timer (single-name ones first, in name order), dropping those that end.
  void logic0(float delTime);
  void logic1();

 private:
  // The timers now held, in stepping order.
  std::vector<std::shared_ptr<BaseTimer>> snapshot() const;
  void detach(BaseTimer& timer) { timer.mTimerMgr = nullptr; }
};

}  // namespace tl
