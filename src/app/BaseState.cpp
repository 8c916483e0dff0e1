/*
 * Runs a state's update callback and then asks its natural end, if there is one, whether the
 * owner's time has reached it. Both public setters build an end object and install it through
 * setNaturalEnd, which replaces the previous one.
 */
#include "app/BaseState.h"

#include "app/BaseActor.h"
#include "app/BaseAnimCtrl.h"

namespace tl {

void BaseState::doUpdate(float delTime) {
  mUpdateFun(delTime);
  judgeEnd();
}

bool BaseState::judgeEnd() {
  return mNaturalEnd && mOwner && mNaturalEnd->isEnd(mOwner->mTime);
}

void BaseState::setDuration(float duration, CallBackU fun, BoxValue param) {
  auto end = std::make_unique<EndByTime>();
  end->mDuration = duration;
  setNaturalEnd(std::move(end), std::move(fun), std::move(param));
}

void BaseState::setAnimationEnd(std::string anim, CallBackU fun, BoxValue param) {
  // Without an owner or its animation controller, an end set earlier stays in place.
  const BaseAnimCtrl* ctrl = mOwner ? mOwner->mAnimCtrl.get() : nullptr;
  if (!ctrl) return;
  std::unique_ptr<EndByAnimation> end;
  if (ctrl->isSkeletal())
    end = std::make_unique<EndBySpine>();
  else
    end = std::make_unique<EndByAnimator>();
  end->mAnimName = std::move(anim);
  setNaturalEnd(std::move(end), std::move(fun), std::move(param));
}

void BaseState::setStateData(const UniversData* data) {
  mStateData = data;
  onDataChanged();
}

void BaseState::setNaturalEnd(std::unique_ptr<BaseEnd> end, CallBackU fun, BoxValue param) {
  // The end receives the owner held at this moment.
  end->setOwner(mOwner);
  end->mEndFunData = {std::move(fun), {std::move(param)}};
  mNaturalEnd = std::move(end);
}

}  // namespace tl
