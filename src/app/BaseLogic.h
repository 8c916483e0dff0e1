// BaseLogic: a free-standing logic object on a scene node, stepped by the application's LgMgr
// until it reports its end (DoLogic0 answers true). An optional start delay holds its first step
// back.
#pragma once

#include "app/CallBack.h"
#include "app/LiveType.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tl {

class BaseLogic {
 public:
  BaseLogic(engine::Node* trans, CallBack<> endFun) : mTrans(trans), mEndFun(std::move(endFun)) {}
  BaseLogic(engine::Node* trans, CallBackUData endFun)
      : mTrans(trans), mEndFunData(std::move(endFun)) {}
  virtual ~BaseLogic() = default;

  engine::Handle<engine::Node> mTrans;
  CallBack<> mStartFun;
  CallBack<> mEndFun;
  CallBackUData mEndFunData;
  CallBackUData mFrameFunData;  // run each step
  LIVE_TYPE mLiveType = LIVE_TYPE::INIT;
  float mStartSec = 0;  // delay before the first step; 0 = none
  float mTime = 0;
  float mPreTime = 0;

  virtual void OnStart() {}
  virtual void OnEnd() {}
  // True ends the logic.
  virtual bool DoLogic0(float delTime) { return (void)delTime, false; }

  void InitFrameFun(CallBackU fun, BoxValue param) { mFrameFunData = {std::move(fun), {param}}; }
  void InitFrameFun(CallBackUData data) { mFrameFunData = std::move(data); }
  void InitEndFun(CallBack<> endFun) { mEndFun = std::move(endFun); }
  void ClearTime() { mTime = mPreTime = 0; }
  // Times to 0, NORMAL, OnStart, then the start callback.
  void DoStart();
  // One step; true when the logic ended (it has then left the application's LgMgr).
  bool Logic0(float delTime);
  bool Logic1(float delTime) {
    (void)delTime;
    mPreTime = mTime;
    return false;
  }
  // OnEnd, DEAD, the end callback, then out of the application's LgMgr. When the node is gone
  // only the last happens.
  void DoEnd();
  bool IsLive() const { return mLiveType == LIVE_TYPE::NORMAL; }
};

}  // namespace tl
