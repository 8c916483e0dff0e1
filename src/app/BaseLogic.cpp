/*
 * Carries a logic from DoStart through repeated Logic0 steps to DoEnd, which reports the end and
 * takes it out of LgMgr.
 */
#include "app/BaseLogic.h"

#include "app/AppMgr.h"
#include "app/LgMgr.h"

namespace tl {

void BaseLogic::DoStart() {
  ClearTime();
  mLiveType = LIVE_TYPE::NORMAL;
  OnStart();
  mStartFun();
}

bool BaseLogic::Logic0(float delTime) {
  mTime += delTime;
  // The delay counts in mTime: with mStartSec 1 and steps of 0.4, the totals 0.4 and 0.8 return
  // here and the step reaching 1.2 is the first to run.
  if (mStartSec > 0 && mTime < mStartSec) return false;
  mFrameFunData.doFun();
  if (!DoLogic0(delTime)) return false;
  DoEnd();
  return true;
}

void BaseLogic::DoEnd() {
  if (mTrans) {
    OnEnd();
    mLiveType = LIVE_TYPE::DEAD;
    // mEndFun wins when both callbacks are set; mEndFunData is then not run.
    if (mEndFun)
      mEndFun();
    else
      mEndFunData.doFun();
  }
  if (AppMgr* app = AppMgr::Ins()) app->GetLgMgr().RemoveLogic(*this);
}

}  // namespace tl
