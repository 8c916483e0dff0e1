/*
 * Owns timers in two maps by name: one slot for each single name, and a list for each shared name.
 * add files a timer and starts it, logic0 steps a snapshot and removes the timers that report
 * their end, and removal detaches a timer before its reference is dropped. logic0 relies on
 * mTimerMgr to tell whether a timer still belongs here.
 */
#include "app/TimerMgr.h"

#include <algorithm>

#include "engine/Guard.h"

namespace tl {

TimerMgr::~TimerMgr() {
  clear();
}

void TimerMgr::add(std::shared_ptr<BaseTimer> source) {
  if (!source) return;
  BaseTimer& timer = *source;
  if (timer.isSingleName()) {
    auto& slot = mTimerSingleDic[timer.getName()];
    // A different timer under the same single name is replaced; adding the same one again must not
    // detach it.
    if (slot && slot != source) detach(*slot);
    slot = std::move(source);
  } else {
    auto& list = mTimerSameNameDic[timer.getName()];
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
  }
  // The timer is filed and linked before doStart, so a start callback that looks it up or removes
  // it finds it in place.
  timer.mTimerMgr = this;
  timer.doStart();
}

void TimerMgr::remove(std::string_view name, TimerType type) {
  const auto single = mTimerSingleDic.find(name);
  // Unknown takes the single timer if that name has one, otherwise the list; one call never
  // removes both.
  const bool removeSingle =
      type == TimerType::Single || (type == TimerType::Unknown && single != mTimerSingleDic.end());
  if (removeSingle) {
    if (single == mTimerSingleDic.end()) return;
    detach(*single->second);
    mTimerSingleDic.erase(single);
  } else if (auto list = mTimerSameNameDic.find(name); list != mTimerSameNameDic.end()) {
    for (auto& timer : list->second) detach(*timer);
    // The emptied list stays in the map, so getMultipleTimerList then gives an empty list rather
    // than null.
    list->second.clear();
  }
}

void TimerMgr::remove(const BaseTimer& source) {
  if (source.isSingleName()) {
    const auto it = mTimerSingleDic.find(source.getName());
    // The slot may already hold a newer timer of that name; comparing addresses keeps a replaced
    // timer from removing its successor.
    if (it == mTimerSingleDic.end() || it->second.get() != &source) return;
    detach(*it->second);
    mTimerSingleDic.erase(it);
    return;
  }
  const auto list = mTimerSameNameDic.find(source.getName());
  if (list == mTimerSameNameDic.end()) return;
  auto& timers = list->second;
  const auto it =
      std::find_if(timers.begin(), timers.end(), [&](const auto& t) { return t.get() == &source; });
  if (it == timers.end()) return;
  detach(**it);
  timers.erase(it);
}

void TimerMgr::clear() {
  for (auto& [name, timer] : mTimerSingleDic) detach(*timer);
  for (auto& [name, list] : mTimerSameNameDic)
    for (auto& timer : list) detach(*timer);
  mTimerSingleDic.clear();
  mTimerSameNameDic.clear();
}

BaseTimer* TimerMgr::getSingleTimer(std::string_view name) const {
  const auto it = mTimerSingleDic.find(name);
  return it == mTimerSingleDic.end() ? nullptr : it->second.get();
}

const std::vector<std::shared_ptr<BaseTimer>>* TimerMgr::getMultipleTimerList(
    std::string_view name) const {
  const auto it = mTimerSameNameDic.find(name);
  // Points into the map, so later add and remove calls for the name change what the caller sees,
  // and clear ends its validity.
  return it == mTimerSameNameDic.end() ? nullptr : &it->second;
}

std::vector<std::shared_ptr<BaseTimer>> TimerMgr::snapshot() const {
  std::vector<std::shared_ptr<BaseTimer>> out;
  for (const auto& [name, timer] : mTimerSingleDic) out.push_back(timer);
  for (const auto& [name, list] : mTimerSameNameDic)
    out.insert(out.end(), list.begin(), list.end());
  return out;
}

// A timer added by a callback during the walk is not in the snapshot and gets its first step in
// the next call.
void TimerMgr::logic0(float delTime) {
  // The copies keep a timer alive while its own callbacks remove it.
  for (const auto& timer : snapshot()) {
    if (timer->mTimerMgr != this) continue;  // removed by an earlier timer's callback
    bool ended = false;
    engine::runGuarded([&] { ended = timer->logic0(delTime); },
                       [&] { return "TimerMgr.logic0 timer \"" + timer->getName() + "\""; });
    // Finds nothing and changes nothing when the timer's own callback has already removed it.
    if (ended) remove(*timer);
  }
}

void TimerMgr::logic1() {
  for (const auto& timer : snapshot()) timer->logic1();
}

}  // namespace tl
