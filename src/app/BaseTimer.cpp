/*
 * Drives timers on two clocks: start and interval callbacks follow the summed step lengths, while
 * the end follows whole wall-clock seconds since the data was constructed. create ties the data to
 * its timer, installs the callbacks and hands the timer to the manager. logic0 then advances it
 * step by step until doEnd marks it ended and takes it out of the manager.
 */
#include "app/BaseTimer.h"

#include "app/TimerMgr.h"
#include "util/MyTools.h"

namespace tl {

TimerData::TimerData(std::string name, bool singleName, float duration, int32_t endParam)
    : mName(std::move(name)),
      mIsSingeName(singleName),
      mDuration(duration),
      mEndCallDataI(endParam),
      mStartMillionSec(MyTools::getCurMSec()) {}

TimerData::TimerData(std::string name, bool singleName, float startSec, float loopDisSec,
                     float duration, int32_t startParam, int32_t loopParam, int32_t durationParam)
    : mName(std::move(name)),
      mIsSingeName(singleName),
      mStartSec(startSec),
      mDuration(duration),
      mLoopSec(loopDisSec),
      mStartCallDataI(startParam),
      mLoopCallDataI(loopParam),
      mEndCallDataI(durationParam),
      mStartMillionSec(MyTools::getCurMSec()) {}

float TimerData::getRestSec() const {
  if (mDuration < -0.1f) return std::numeric_limits<float>::max();
  // Integer division drops the fraction: with a duration of 1.5, 1999 ms leave 0.5 and 2000 ms
  // leave -0.5, so the timer ends at 2 seconds.
  const int64_t wholeSeconds = (MyTools::getCurMSec() - mStartMillionSec) / 1000;
  return mDuration - static_cast<float>(wholeSeconds);
}

void TimerData::clearTime() {
  mTime = 0;
  mCurLoopSec = 0;
}

bool TimerData::isSame(const TimerData& source) const {
  return mName == source.mName && mIsSingeName && source.mIsSingeName;
}

bool TimerData::isSameFunParam(int32_t startParam, int32_t loopParam, int32_t endParam) const {
  return mStartCallDataI == startParam && mLoopCallDataI == loopParam && mEndCallDataI == endParam;
}

std::shared_ptr<BaseTimer> BaseTimer::create(bool save, TimerMgr& timeMgr, TimerData data,
                                             std::optional<CallBackUData> start,
                                             std::optional<CallBackUData> loop,
                                             std::optional<CallBackUData> endCall) {
  auto timer = std::make_shared<BaseTimer>(Key{}, std::move(data));
  timer->mData.initTimer(timer.get());
  timer->mStartCallData = std::move(start);
  timer->mLoopCallData = std::move(loop);
  timer->mEndCallData = std::move(endCall);
  // A start second of 3 given in data is lost here; initStartFun can set a delayed one afterwards.
  if (timer->mStartCallData) timer->mData.mStartSec = 0;
  timer->mNeedSave = save;
  timeMgr.add(timer);
  return timer;
}

void BaseTimer::initStartFun(CallBackUData start, float startSec) {
  mData.mStartSec = startSec;
  mStartCallData = std::move(start);
  // This does not reset mTime, so at mTime 5 a start second of 3 is already past and its callback
  // will not run.
  doStart();
}

void BaseTimer::initIntervalFun(float intervalSec, CallBackUData interval) {
  mData.mLoopSec = intervalSec;
  mLoopCallData = std::move(interval);
}

void BaseTimer::initEndFun(float endSec, CallBackUData end) {
  mData.mDuration = endSec;
  mEndCallData = std::move(end);
}

void BaseTimer::doStart() {
  mPreTime = 0;
  mState = 0;
  if (mStartCallData && MyTools::floatZero(mData.mStartSec)) mStartCallData->doFun();
}

void BaseTimer::doEnd() {
  mState = 1;
  if (mTimerMgr) mTimerMgr->remove(*this);
}

float BaseTimer::getRest() const {
  if (mData.mDuration < 0) return -1;
  return std::max(0.0f, mData.mDuration - mData.mTime);
}

bool BaseTimer::logic0(float delTime) {
  if (isEnd()) return true;
  // The start second counts as crossed when it lies in this step, so it runs once even when
  // several steps run between two late passes.
  const float before = mData.mTime;
  mData.mTime += delTime;
  // Waiting also holds back the interval, though not the end test below, so a timer can end before
  // its start callback ran.
  const bool waitingToStart =
      mStartCallData && mData.mStartSec > 0 && mData.mStartSec > mData.mTime;
  if (!waitingToStart) {
    if (mStartCallData && mData.mStartSec > 0 && mData.mStartSec > before) mStartCallData->doFun();
    mData.mCurLoopSec += delTime;
    // At most one interval call per step, with the surplus carried over: interval 1 and a step of
    // 2.5 give one call and leave 1.5 for the next step. Interval 0 calls on every step that gets
    // here.
    if (mData.mLoopSec >= 0 && mData.mLoopSec <= mData.mCurLoopSec) {
      mData.mCurLoopSec -= mData.mLoopSec;
      if (mLoopCallData) mLoopCallData->doFun();
    }
  }
  if (mData.getRestSec() > 0) return false;
  // Ended before its end callback runs: a callback that throws or adds a timer of the same name
  // neither repeats nor loses that new timer.
  doEnd();
  if (mEndCallData) mEndCallData->doFun();
  return true;
}

}  // namespace tl
