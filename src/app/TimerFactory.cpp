/*
 * Packs loose arguments into TimerData and CallBackUData and passes them to BaseTimer::create. The
 * delay helpers form a chain: createDefualtDelayOnAppMgr supplies the name, createDelayOnAppMgr
 * finds the manager, createDelayOnSelf packs the data and createTimer creates the timer.
 * createInterval and the removal calls ask appTimers themselves and do nothing more when it gives
 * null.
 */
#include "app/TimerFactory.h"

#include "app/AppMgr.h"
#include "app/TimerName.h"
#include "util/BaseDebug.h"

namespace tl {

// A missing application and an application without a timer manager both give null and one logged
// error, so callers only test the pointer.
TimerMgr* TimerFactory::appTimers() {
  AppMgr* app = AppMgr::Ins();
  TimerMgr* timers = app ? app->mTimerMgr.get() : nullptr;
  if (!timers) BaseDebug::printError("TimerFactory: there is no application timer manager");
  return timers;
}

std::shared_ptr<BaseTimer> TimerFactory::createDelayOnSelf(bool needSave, TimerMgr& mgr,
                                                           std::string name, bool isSingle,
                                                           float duration, CallBackU callU,
                                                           BoxValue endParam) {
  // A delay is a timer whose only event is its end, so callU travels as the end callback and
  // endParam as the one element of its payload.
  return createTimer(needSave, mgr, TimerData(std::move(name), isSingle, duration),
                     CallBackUData{std::move(callU), {std::move(endParam)}});
}

std::shared_ptr<BaseTimer> TimerFactory::createDelayOnAppMgr(bool needSave, std::string name,
                                                             bool isSingle, float duration,
                                                             CallBackU callU, BoxValue endParam) {
  TimerMgr* timers = appTimers();
  // Without a manager callU is dropped and never runs, and the caller has to expect a null timer.
  if (!timers) return nullptr;
  return createDelayOnSelf(needSave, *timers, std::move(name), isSingle, duration, std::move(callU),
                           std::move(endParam));
}

std::shared_ptr<BaseTimer> TimerFactory::createDefualtDelayOnAppMgr(bool needSave, float duration,
                                                                    CallBackU callU,
                                                                    BoxValue endParam) {
  // The false makes the name a shared one, so several default delays can run side by side in one
  // list instead of replacing each other.
  return createDelayOnAppMgr(needSave, std::string(TimerName::DEFAULT), false, duration,
                             std::move(callU), std::move(endParam));
}

std::shared_ptr<BaseTimer> TimerFactory::createInterval(float startSec, CallBackU startCallU,
                                                        BoxValue startParam, float intervalSec,
                                                        CallBackU intervalCallU,
                                                        BoxValue intervalParam, float duration,
                                                        bool needSave) {
  TimerMgr* timers = appTimers();
  if (!timers) return nullptr;
  // Also a shared name, so intervals sit in the same list as the default delays, and removing that
  // list by name takes both kinds away.
  TimerData data(std::string(TimerName::DEFAULT), false, startSec, intervalSec, duration,
                 TimerData::NoParam, TimerData::NoParam, TimerData::NoParam);
  // The last argument is the end callback, left empty here: nothing is called back when the
  // duration is over.
  return BaseTimer::create(needSave, *timers, std::move(data),
                           CallBackUData{std::move(startCallU), {std::move(startParam)}},
                           CallBackUData{std::move(intervalCallU), {std::move(intervalParam)}},
                           std::nullopt);
}

std::shared_ptr<BaseTimer> TimerFactory::createTimer(bool needSave, TimerMgr& mgr, TimerData data,
                                                     CallBackUData endEvtData) {
  return BaseTimer::create(needSave, mgr, std::move(data), std::nullopt, std::nullopt,
                           std::move(endEvtData));
}

void TimerFactory::removeMainTimer(std::string_view timerName, TimerType type) {
  if (TimerMgr* timers = appTimers()) timers->remove(timerName, type);
}

void TimerFactory::clearMainTimer() {
  // Drops whatever the application's manager holds, including timers that were not made through
  // this factory.
  if (TimerMgr* timers = appTimers()) timers->clear();
}

}  // namespace tl
