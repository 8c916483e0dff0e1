/*
 * Keeps listeners per identifier and delivers broadcasts at once or through a queue that Logic
 * drains. The listeners of a delayed broadcast are fixed when it is queued, so one added later
 * does not get it. Removing a callback by identifier leaves its queued calls in place; removing it
 * without an identifier drops them too.
 */
#include "app/BroadcastMgr.h"

#include <algorithm>

#include "util/MyTools.h"

namespace tl {

namespace {

void removeFirst(std::vector<CallBackU>& list, const CallBackU& fun) {
  if (auto it = std::find(list.begin(), list.end(), fun); it != list.end()) list.erase(it);
}

}  // namespace

CallBackU BroadcastMgr::add(BroadcastEnum type, CallBackU fun) {
  mBroadcastDic[type].push_back(fun);
  return fun;
}

void BroadcastMgr::remove(BroadcastEnum type, const CallBackU& fun) {
  if (auto it = mBroadcastDic.find(type); it != mBroadcastDic.end()) removeFirst(it->second, fun);
}

void BroadcastMgr::remove(const CallBackU& fun) {
  for (auto& [type, list] : mBroadcastDic) removeFirst(list, fun);
  std::erase_if(mWillDoCallback, [&](const WillBroadcastParam& w) { return w.mCallback == fun; });
}

void BroadcastMgr::doBroadcast(BroadcastEnum type, const BoxList& obj) {
  const auto it = mBroadcastDic.find(type);
  if (it == mBroadcastDic.end()) return;
  // Map entries stay where they are, so the list may change under the walk but not move.
  const std::vector<CallBackU>& list = it->second;
  for (size_t i = 0; i < list.size(); ++i) {
    // A copy, so a listener that removes itself is not destroyed while it runs.
    const CallBackU fun = list[i];
    if (fun) fun(obj);
  }
}

void BroadcastMgr::DoBroadcastLater(BroadcastEnum type, int64_t delayMS, const BoxList& obj) {
  const auto it = mBroadcastDic.find(type);
  if (it == mBroadcastDic.end()) return;
  // A copy, because a negative delay calls listeners inside this loop; unlike in doBroadcast, one
  // removed meanwhile is still called.
  const std::vector<CallBackU> listeners = it->second;
  const int64_t now = MyTools::getCurMSec();
  for (const CallBackU& fun : listeners) {
    if (delayMS >= 0)
      mWillDoCallback.push_back({fun, obj, delayMS, now});
    else
      fun(obj);
  }
}

void BroadcastMgr::Logic(float /*delTime*/) {
  const int64_t now = MyTools::getCurMSec();
  // The index moves only past calls that are not due, since erasing shifts the next call into the
  // same place.
  for (size_t i = 0; i < mWillDoCallback.size();) {
    const WillBroadcastParam& w = mWillDoCallback[i];
    if (w.mDelay > 0 && now - w.mStartTime < w.mDelay) {
      ++i;
      continue;
    }
    // Moved out first because the callback may add to or clear the queue, which would invalidate a
    // reference into it.
    const WillBroadcastParam due = std::move(mWillDoCallback[i]);
    mWillDoCallback.erase(mWillDoCallback.begin() + static_cast<std::ptrdiff_t>(i));
    due.mCallback(due.mParams);
  }
}

}  // namespace tl
