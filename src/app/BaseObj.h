// BaseObj: a scene object that takes part in the main loop. It has a life state, its own game
// clock and timers, an optional time scale and the broadcast listeners it keeps while enabled.
// Once taken into use (OnUsed) it is in the actor manager's run lists, whose passes call logic0
// in each fixed step and logic1 after each frame.
//
// Life: INIT at creation → NORMAL by OnUsed (also when taken back from the sleeping pool) → SLEEP
// by doSleep → NORMAL again; Destroy by DoDestroy, final.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BroadcastEnum.h"
#include "app/CallBack.h"
#include "app/LiveType.h"
#include "app/TimeScale.h"
#include "app/TimerMgr.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Vector3.h"

namespace tl {

class BaseObj : public engine::Component {
 public:
  float mTime = 0;
  float mPreTime = 0;
  LIVE_TYPE mLiveType = LIVE_TYPE::INIT;
  std::unique_ptr<TimeScale> mTimeScale;  // none: scale 1
  std::unique_ptr<TimerMgr> mTimerMgr;    // made at creation
  std::map<std::string, engine::Handle<engine::Node>, std::less<>> mFindChildrenDic;
  // The callbacks this object put on the bus; none until the first addListen.
  std::optional<std::vector<CallBackU>> mCallBackUList;
  engine::Vector3 mStartPos;

  // Set-up at the first frame.
  virtual void DoStart() {}
  // After the listeners are registered, each time the object is enabled.
  virtual void DoEnable() {}
  virtual void OnMyDestory() {}
  // Takes the object into use: NORMAL, time scale and timers cleared, into the run list, and its
  // direct children that are scene objects still in INIT are taken into use too.
  virtual void OnUsed(bool isActor);
  // Subclasses add their listeners here (addListen); called each time the object is enabled.
  virtual void RegistListen() {}
  virtual void onSleep() {}
  virtual void doPause();
  virtual void doResume();
  virtual void setTimeScale(float scale, float sec);
  virtual void clearTimeScale();
  // The first pass: -1 while the time scale pauses, else the (scaled) step length.
  virtual float logic0(float delTime);
  // The late pass: 0 while the time scale pauses, else the (scaled) frame time.
  virtual float logic1(float delTime);

  // Keeps fun and puts it on the bus under type.
  void addListen(BroadcastEnum type, CallBackU fun);
  // Takes every kept callback off the bus and drops the list.
  void UnRegistListen();
  // Asleep, parked in the sleeping pool for reuse by name.
  virtual void doSleep(bool needRemoveLogic);
  // Destroys the object once: out of the pool and the run lists at once (so it never runs
  // again), detached from its parent, OnMyDestory, listeners removed, then the node is destroyed.
  void DoDestroy();
  // Moves the object far off screen (ConstNum::HidePos).
  void DoHide();

  float getTimeScaleValue() const { return mTimeScale ? mTimeScale->getScale() : 1; }
  bool isPause() const { return mTimeScale && mTimeScale->isPause(); }
  // TimeScale::myUpdate, or 2 without a time scale.
  int timeScaleJudge(float& delTime) { return mTimeScale ? mTimeScale->myUpdate(delTime) : 2; }
  void clearTime() { mTime = mPreTime = 0; }
  float getTime() const { return mTime; }
  TimerMgr* getTimeMgr() const { return mTimerMgr.get(); }
  bool isLive() const { return mLiveType == LIVE_TYPE::NORMAL; }
  bool isSleep() const { return mLiveType == LIVE_TYPE::SLEEP; }
  bool IsDestroyed() const { return mLiveType == LIVE_TYPE::Destroy; }
  // The node's layer is named layer.
  bool isLayer(std::string_view layer) const;
  // The child of that name: from the cache, else searched below the object (all depths with
  // loopFind) and cached when addToDic.
  engine::Node* FindChildTrans(std::string_view findName, bool loopFind, bool addToDic);

  // Single-name timers on the object's own manager: an end callback after delay seconds, or a
  // start callback at once and an end callback after delay.
  void AddEndTimerSingle(bool needSave, std::string name, float delay, CallBackU callBack,
                         BoxValue endParam);
  void AddStartEndTimerSingle(bool needSave, std::string name, float delay, CallBackU startFun,
                              CallBackU endFun, BoxValue startParam, BoxValue endParam);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override { DoStart(); }
  void onDisable() override { UnRegistListen(); }
};

}  // namespace tl
