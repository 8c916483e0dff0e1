// The time scale of one scene object: slows, pauses (scale 0) or restores the object's clock,
// for a number of game seconds or without limit.
#pragma once

namespace tl {

class BaseObj;

class TimeScale {
 public:
  explicit TimeScale(BaseObj& owner) : mOwner(&owner) {}

  float mScale = 1;  // 0 = paused, 1 = normal
  float mSec = -1;   // remaining game seconds of the scaling; -1 = unlimited
  BaseObj* mOwner;   // owns this time scale

  void refresh(float scale, float sec);
  // Back to scale 1 without limit, and the owner is told (setTimeScale(1, -1)).
  void clear();
  bool isPause() const;
  float getScale() const { return mScale; }
  float getScaleTime(float delTime) const { return mScale * delTime; }
  // 0 when paused, 2 at scale 1, else 1; then the limited time runs down by delTime and the scale
  // is cleared when it is used up.
  int judgePause(float delTime);
  // judgePause, scaling delTime when the answer is 1. The answer 0 tells the owner to skip its
  // step.
  int myUpdate(float& delTime);
};

}  // namespace tl
