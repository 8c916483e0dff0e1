// A small piece of per-actor logic, stepped by its actor after the state machine.
#pragma once

namespace tl {

class BaseActor;

class BaseLg {
 public:
  virtual ~BaseLg() = default;

  float mTime = 0;
  float mPreTime = 0;
  BaseActor* mOwner = nullptr;

  virtual void OnStart() {}
  virtual void Logic0(float delTime) {
    mPreTime = mTime;
    mTime += delTime;
  }
  virtual void Logic1(float delTime) { (void)delTime; }
  // Times back to 0, then OnStart.
  void DoStart() {
    mTime = mPreTime = 0;
    OnStart();
  }
  BaseActor* GetOwner() const { return mOwner; }
};

}  // namespace tl
