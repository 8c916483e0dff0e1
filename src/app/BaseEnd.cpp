/*
 * Turns an end condition into a callback: isEnd asks the virtual judgeEnd and runs mEndFunData
 * only when the answer is true.
 */
#include "app/BaseEnd.h"

#include "app/BaseActor.h"
#include "app/BaseAnimCtrl.h"

namespace tl {

bool BaseEnd::isEnd(float time) {
  if (!judgeEnd(time)) return false;
  mEndFunData.doFun();
  return true;
}

bool EndByAnimation::judgeEnd(float /*time*/) {
  // Without an owner or an animation controller the condition stays false, so the state has to end
  // some other way.
  const BaseAnimCtrl* ctrl = mOwner ? mOwner->mAnimCtrl.get() : nullptr;
  return ctrl && ctrl->isAnimFinished(mAnimName);
}

}  // namespace tl
