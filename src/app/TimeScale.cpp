/*
 * Holds one object's clock scale and counts down its limited time, calling back to the owner when
 * that runs out.
 */
#include "app/TimeScale.h"

#include "app/BaseObj.h"
#include "util/MyTools.h"

namespace tl {

void TimeScale::refresh(float scale, float sec) {
  mScale = scale;
  mSec = sec;
}

void TimeScale::clear() {
  mScale = 1;
  mSec = -1;
  mOwner->setTimeScale(1, -1);
}

bool TimeScale::isPause() const {
  return MyTools::floatZero(mScale);
}

int TimeScale::judgePause(float delTime) {
  // Decided before the countdown, so the step that uses up a pause still answers 0.
  const int answer = isPause() ? 0 : MyTools::floatEquals(mScale, 1) ? 2 : 1;
  if (mSec >= 0) {
    mSec -= delTime;
    if (mSec <= 0) clear();
  }
  return answer;
}

int TimeScale::myUpdate(float& delTime) {
  // The step that uses up the scaling is still scaled by it.
  const float scale = mScale;
  const int answer = judgePause(delTime);
  if (answer == 1) delTime *= scale;
  return answer;
}

}  // namespace tl
