// BroadcastMgr: the game's publish-and-subscribe bus (reached as Singleton<BroadcastMgr>::Ins()).
// Listeners are kept per identifier in the order added; a broadcast calls them at once
// (doBroadcast) or queues one call per listener (DoBroadcastLater) that the application's fixed
// step sends once its delay of wall-clock milliseconds has passed (Logic).
//
// Failure: a listener that throws aborts the rest of that broadcast (or of that Logic pass); the
// exception goes to whoever started it (a component hook, a click, a timer, the application's
// delayed pass), which logs it. A due queued call leaves the queue before it is invoked, so a
// throwing call is not sent again.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/BroadcastEnum.h"
#include "app/CallBack.h"

namespace tl {

class BroadcastMgr {
 public:
  // One queued call.
  struct WillBroadcastParam {
    CallBackU mCallback;
    BoxList mParams;
    int64_t mDelay = 0;      // milliseconds
    int64_t mStartTime = 0;  // wall-clock milliseconds when queued
  };

  // The queue of delayed calls, in the order queued.
  std::vector<WillBroadcastParam> mWillDoCallback;
  // The listeners of each identifier in the order added (the same callback may be there twice).
  std::map<BroadcastEnum, std::vector<CallBackU>> mBroadcastDic;

  // Appends fun to the listeners of type; answers fun.
  CallBackU add(BroadcastEnum type, CallBackU fun);
  // Removes the first occurrence of fun from the listeners of type.
  void remove(BroadcastEnum type, const CallBackU& fun);
  // Removes the first occurrence of fun from every identifier's listeners and every queued call
  // of fun.
  void remove(const CallBackU& fun);

  // Calls the listeners of type now, walking the list as it is at each step: one added during the
  // walk is called too, one removed shifts the rest (the next one misses this broadcast).
  void doBroadcast(BroadcastEnum type, const BoxList& obj = {});
  // For each listener registered now: a delay of 0 or more queues a call, a negative delay calls
  // it at once. Nothing happens when type has no listener list.
  void DoBroadcastLater(BroadcastEnum type, int64_t delayMS, const BoxList& obj = {});
  // Sends the queued calls that are due (delay <= 0, or the delay has passed since queuing);
  // calls queued meanwhile are examined in the same walk. delTime is not used.
  void Logic(float delTime);
  void ClearWillList() { mWillDoCallback.clear(); }
};

}  // namespace tl
