// The application object: owns the scene, the clocks, the input, the resource indexes, the
// component registry and the front end's backends, and runs the main loop.
//
// One frame (runFrame):
//   1. Read the wall clock (Clock.h, so a FakeClock drives it); the real frame time is the
//      difference to the last frame, never negative, and at most Time::kMaximumDeltaTime counts
//      (a long stall would otherwise replay hundreds of steps); the excess is dropped.
//   2. Poll the input backend into Input, then deliver clicks and typed text (Pointer.h).
//   3. Fixed steps: the frame's game time (real time × time scale, again at most
//      kMaximumDeltaTime) goes into an accumulator; while it holds a step of 0.02 s, run the
//      fixed-update pass and then the queued destruction. So a frame runs at most 13 steps
//      whatever the scale, the remainder is carried to the next frame, and with a time scale of
//      0 no step runs.
//   4. The update pass, then the late pass.
//   5. The before-render pass, then Renderer::render.
//   6. The queued destruction.
//   7. When quit was asked for: the quit hooks, then every node is destroyed and the loop stops.
// Dispatcher.h gives the order of the hooks inside each pass.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/AudioClips.h"
#include "engine/Backends.h"
#include "engine/ComponentRegistry.h"
#include "engine/Images.h"
#include "engine/Input.h"
#include "engine/Pointer.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace tl::engine {

class Node;

class Engine {
 public:
  // Points the resource store (Resources.h) at the root, registers the engine's UI controls and
  // takes the backends (a missing one is replaced by its headless kind).
  Engine(const std::filesystem::path& resourceRoot, Backends backends);
  // Destroys every node (disable and destroy hooks) unless quitting already did.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine made last that still exists, or null.
  static Engine* current();

  Scene& scene() { return mScene; }
  const Time& time() const { return mTime; }
  Input& input() { return mInput; }
  PointerRouter& pointer() { return mPointer; }
  ComponentRegistry& registry() { return mRegistry; }
  TemplateStore& templates() { return mTemplates; }
  ImageIndex& images() { return mImages; }
  AudioClips& audioClips() { return mAudioClips; }
  Renderer& renderer() { return *mBackends.mRenderer; }
  AudioBackend& audio() { return *mBackends.mAudio; }
  InputBackend& inputBackend() { return *mBackends.mInput; }

  // Instantiates the template at a resource path under parent (null: a new root); null when
  // there is no such template.
  Node* instantiate(std::string_view templatePath, Node* parent = nullptr);

  // Runs one frame; false when the loop has stopped (at the end of this frame or before, in
  // which case nothing runs).
  bool runFrame();
  // Runs frames until quit, sleeping to the target frame rate.
  void run();

  // 0 pauses game time (no fixed steps, deltaTime 0); negative values are refused (logged). A game
  // that pauses its own logic but still reads keys in its fixed step keeps the scale above 0.
  void setTimeScale(float scale);
  // Frames per second for run(); 0 or less (the platform default) means 60.
  void setTargetFrameRate(int framesPerSecond) { mTargetFrameRate = framesPerSecond; }
  int targetFrameRate() const { return mTargetFrameRate > 0 ? mTargetFrameRate : 60; }

  // The application went to the background (true) or came back (false): the pause hooks run at
  // once, only when the state changes. The loop goes on either way.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return mApplicationPaused; }

  // Asks the loop to stop at the end of the current frame (or of the next one, outside a frame).
  void quit() { mQuitRequested = true; }
  bool isRunning() const { return !mStopped; }

 private:
  void stop();

  Backends mBackends;
  ComponentRegistry mRegistry;
  TemplateStore mTemplates;
  ImageIndex mImages;
  AudioClips mAudioClips;
  Input mInput;
  PointerRouter mPointer;
  Time mTime;
  int64_t mLastFrameTicks = 0;
  int64_t mRealTicks = 0;
  int64_t mAccumulatorTicks = 0;
  int mTargetFrameRate = 60;
  bool mApplicationPaused = false;
  bool mQuitRequested = false;
  bool mStopped = false;
  Engine* mPreviousCurrent = nullptr;
  // Last, so the scene goes first and its hooks still find everything else.
  Scene mScene;
};

}  // namespace tl::engine
