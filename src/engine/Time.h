// The engine's clocks as seen by components. Game time advances by the scaled frame time and
// stops while the time scale is 0; unscaled and real time always advance.
#pragma once

#include <cstdint>

namespace tl::engine {

class Time {
 public:
  // Game time of one fixed step.
  static constexpr float kFixedDeltaTime = 0.02f;
  // At most this much real time counts for one frame (see Engine.h).
  static constexpr float kMaximumDeltaTime = 0.25f;

  // The game time of this frame; inside a fixed step, the step's length (kFixedDeltaTime).
  float deltaTime() const { return mInFixedStep ? kFixedDeltaTime : mDeltaTime; }
  // The real time of this frame (capped at kMaximumDeltaTime).
  float unscaledDeltaTime() const { return mUnscaledDeltaTime; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  float timeScale() const { return mTimeScale; }
  // Game time since start: at this frame, or inside a fixed step at that step.
  double time() const { return mInFixedStep ? mFixedTime : mTime; }
  double unscaledTime() const { return mUnscaledTime; }
  // Game time of the last fixed step.
  double fixedTime() const { return mFixedTime; }
  // Real time since the engine started, uncapped, read at the start of this frame.
  double realtimeSinceStartup() const { return mRealtimeSinceStartup; }
  // Frames begun so far (1 during the first frame).
  int64_t frameCount() const { return mFrameCount; }
  bool inFixedStep() const { return mInFixedStep; }

 private:
  friend class Engine;

  float mDeltaTime = 0;
  float mUnscaledDeltaTime = 0;
  float mTimeScale = 1;
  double mTime = 0;
  double mUnscaledTime = 0;
  double mFixedTime = 0;
  double mRealtimeSinceStartup = 0;
  int64_t mFrameCount = 0;
  bool mInFixedStep = false;
};

}  // namespace tl::engine
