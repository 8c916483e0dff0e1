// A named timer: start, interval and end callbacks over game time, with its end measured on the
// wall clock in whole seconds (TimerData::getRestSec), so a timer also ends across pauses of the
// game. A timer belongs to the TimerMgr it was added to, which owns it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/CallBack.h"

namespace tl {

class BaseTimer;
class TimerMgr;

// The state of one timer.
struct TimerData {
  // An integer payload parameter that is not there.
  static constexpr int32_t NoParam = std::numeric_limits<int32_t>::min();

  std::string mName;
  bool mIsSingeName = true;  // at most one timer of this name per manager
  float mStartSec = -1;      // game second of the start callback; -1: none
  float mDuration = -1;      // seconds until the end; below -0.1: never ends
  float mLoopSec = -1;       // interval in game seconds; -1: none
  float mCurLoopSec = 0;
  float mTime = 0;  // game time since start
  int32_t mStartCallDataI = NoParam;
  int32_t mLoopCallDataI = NoParam;
  int32_t mEndCallDataI = NoParam;
  int64_t mStartMillionSec = 0;  // wall-clock milliseconds at construction
  BaseTimer* mTimer = nullptr;   // the timer that runs this data (and owns it)

  TimerData(std::string name, bool singleName, float duration, int32_t endParam = NoParam);
  TimerData(std::string name, bool singleName, float startSec, float loopDisSec, float duration,
            int32_t startParam, int32_t loopParam, int32_t durationParam);

  // The largest float for a timer that never ends, else the duration minus the whole wall-clock
  // seconds since construction.
  float getRestSec() const;
  void clearTime();
  void initTimer(BaseTimer* source) { mTimer = source; }
  BaseTimer* getTimer() const { return mTimer; }
  // Same name, both single-name.
  bool isSame(const TimerData& source) const;
  bool isSameFunParam(int32_t startParam, int32_t loopParam, int32_t endParam) const;
};

class BaseTimer {
 public:
  std::optional<CallBackUData> mStartCallData;
  std::optional<CallBackUData> mLoopCallData;
  std::optional<CallBackUData> mEndCallData;
  TimerData mData;
  float mPreTime = 0;             // mData.mTime at the previous late pass
  int32_t mState = 0;             // 0 running, 1 ended
  TimerMgr* mTimerMgr = nullptr;  // the manager holding it; none once removed
  bool mNeedSave = false;

  // Makes the timer and adds it to timeMgr, which owns it (a start callback moves the start
  // second to 0, so it runs as it is added). Answers the timer.
  static std::shared_ptr<BaseTimer> create(bool save, TimerMgr& timeMgr, TimerData data,
                                           std::optional<CallBackUData> start,
                                           std::optional<CallBackUData> loop,
                                           std::optional<CallBackUData> endCall);

  void initStartFun(CallBackUData start, float startSec);
  void initIntervalFun(float intervalSec, CallBackUData interval);
  void initEndFun(float endSec, CallBackUData end);

  // Back to running; a start callback at second 0 runs now.
  void doStart();
  // Ends the timer and takes it out of its manager.
  void doEnd();
  bool isEnd() const { return mState == 1; }
  // Game seconds left: -1 for a timer without end, never below 0.
  float getRest() const;
  const TimerData& getData() const { return mData; }
  bool needSave() const { return mNeedSave; }
  const std::string& getName() const { return mData.mName; }
  bool isSingleName() const { return mData.mIsSingeName; }

  // One step; true once the timer has ended.
  bool logic0(float delTime);
  void logic1() { mPreTime = mData.mTime; }

 private:
  struct Key {};

 public:
  // Only create() makes timers.
  BaseTimer(Key, TimerData data) : mData(std::move(data)) {}
};

}  // namespace tl
