// The natural end of a state: asked on every update step of the state, it runs its end callback
// each time its condition holds (until the callback changes the state).
#pragma once

#include <string>

#include "app/ActorThing.h"
#include "app/CallBack.h"

namespace tl {

class BaseEnd : public ActorThing {
 public:
  CallBackUData mEndFunData;

  // Whether the state has ended at the owner's time.
  virtual bool judgeEnd(float time) { return (void)time, false; }
  // judgeEnd, running the end callback when it holds.
  bool isEnd(float time);
};

// Ends after mDuration seconds of the owner's time (never for a negative duration).
class EndByTime : public BaseEnd {
 public:
  float mDuration = -1;
  bool judgeEnd(float time) override { return mDuration >= 0 && time >= mDuration; }
};

// Ends when the owner's animation controller has played mAnimName to its end.
class EndByAnimation : public BaseEnd {
 public:
  std::string mAnimName;
  bool judgeEnd(float time) override;
};

// The kind for a plain animator, and the one for a skeletal-animation controller.
class EndByAnimator : public EndByAnimation {};
class EndBySpine : public EndByAnimation {};

}  // namespace tl
