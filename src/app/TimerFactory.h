// TimerFactory: the usual timers in one call. Each payload is the one value given; the timer adds
// itself to its manager, which owns it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/BaseTimer.h"
#include "app/CallBack.h"
#include "app/TimerMgr.h"

namespace tl {

class TimerFactory {
 public:
  TimerFactory() = delete;

  // callU with [endParam] after duration seconds, on mgr.
  static std::shared_ptr<BaseTimer> createDelayOnSelf(bool needSave, TimerMgr& mgr,
                                                      std::string name, bool isSingle,
                                                      float duration, CallBackU callU,
                                                      BoxValue endParam);
  // The same on the application's timer manager; none (logged) without an application.
  static std::shared_ptr<BaseTimer> createDelayOnAppMgr(bool needSave, std::string name,
                                                        bool isSingle, float duration,
                                                        CallBackU callU, BoxValue endParam);
  // The same under the shared name "Default".
  static std::shared_ptr<BaseTimer> createDefualtDelayOnAppMgr(bool needSave, float duration,
                                                               CallBackU callU, BoxValue endParam);
  // Under "Default" on the application's manager: the start callback at once, the interval
  // callback every intervalSec, the end after duration.
  static std::shared_ptr<BaseTimer> createInterval(float startSec, CallBackU startCallU,
                                                   BoxValue startParam, float intervalSec,
                                                   CallBackU intervalCallU, BoxValue intervalParam,
                                                   float duration, bool needSave);
  // A timer of prepared data with only an end callback.
  static std::shared_ptr<BaseTimer> createTimer(bool needSave, TimerMgr& mgr, TimerData data,
                                                CallBackUData endEvtData);
  static void removeMainTimer(std::string_view timerName, TimerType type);
  static void clearMainTimer();

 private:
  static TimerMgr* appTimers();
};

}  // namespace tl
