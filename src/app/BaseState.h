// One named state of an actor's state machine: start, update and end callbacks, the table row
// that parameterises this entry into it, and an optional natural end asked on every update.
#pragma once

#include <memory>
#include <string>

#include "app/ActorThing.h"
#include "app/BaseEnd.h"
#include "app/CallBack.h"

namespace tl {

class UniversData;

class BaseState : public ActorThing {
 public:
  explicit BaseState(std::string name) : mName(std::move(name)) {}

  const UniversData* mStateData = nullptr;  // a row of the table registry, or none
  CallBack<> mStartFun;
  CallBack<float> mUpdateFun;  // called with the step length
  CallBack<> mEndFun;
  std::unique_ptr<BaseEnd> mNaturalEnd;
  std::string mName;
  // true: the update runs in the first pass; false: in the late pass.
  bool mForwardUpdate = true;

  virtual void onDataChanged() {}

  void onStart() { doStart(); }
  void doStart() { mStartFun(); }
  // The end callback runs only for a natural end.
  void onEnd(bool isNatural) {
    if (isNatural) doNaturalEnd();
  }
  void doNaturalEnd() { mEndFun(); }
  void doInterruptEnd() {}
  void myUpdate(float delTime) {
    if (mForwardUpdate) doUpdate(delTime);
  }
  void myLatestUpdate(float delTime) {
    if (!mForwardUpdate) doUpdate(delTime);
  }
  // The update callback, then the end test.
  void doUpdate(float delTime);
  // The natural end at the owner's time; false without one.
  bool judgeEnd();
  // Ends after duration seconds of the owner's time, calling fun with [param].
  void setDuration(float duration, CallBackU fun, BoxValue param);
  // Ends when the owner's animation anim has finished (nothing without an animation controller).
  void setAnimationEnd(std::string anim, CallBackU fun, BoxValue param);
  void setUpdateType(bool isForwardUpdate) { mForwardUpdate = isForwardUpdate; }
  const std::string& getName() const { return mName; }
  const UniversData* getStateData() const { return mStateData; }
  void setStateData(const UniversData* data);
  void addStartFun(CallBack<> fun) { mStartFun = std::move(fun); }
  void addEndFun(CallBack<> fun) { mEndFun = std::move(fun); }
  void addUpdateFun(CallBack<float> fun) { mUpdateFun = std::move(fun); }

 private:
  void setNaturalEnd(std::unique_ptr<BaseEnd> end, CallBackU fun, BoxValue param);
};

}  // namespace tl
