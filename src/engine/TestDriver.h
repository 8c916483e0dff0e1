// Plays the engine the way a player would, for tests: it starts an engine with the headless
// front end on a resource root, a fresh empty data folder and a FakeClock (installed as the wall
// clock), steps frames, finds nodes by path and clicks, types and presses keys through the same
// input path as a real device. It captures the log while it lives.
//
// Clicks, typing, sliders, the wheel and drags go through the pointer, at the centre of the node's
// canvas rectangle (a slider: where the value lies on its track). Each is refused
// (TestDriverError) when the node is missing or inactive, or when the pointer at that point would
// not reach the node's own handler of that kind (it has none, or something is in front or clips
// it away) — so a test notices a button covered by another control.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace tl::engine {

class Engine;
class HeadlessAudio;
class HeadlessInput;

class TestDriverError : public std::runtime_error {
 public:
  explicit TestDriverError(const std::string& what) : std::runtime_error(what) {}
};

class TestDriver {
 public:
  static constexpr double kDefaultFrameSeconds = 0.02;  // one fixed step per frame

  // `start` sets the application up on the new engine (registers its classes, builds the first
  // nodes); no frame has run yet when it is called. The clock starts at local 2026-01-01 12:00
  // unless told otherwise.
  explicit TestDriver(const std::filesystem::path& resourceRoot,
                      const std::function<void(Engine&)>& start = {},
                      int64_t startTicks = ticksFromLocalDate(2026, 1, 1, 12));
  // Stops the engine, restores the clock, log sink and data folder and removes the data folder.
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  Engine& engine() { return *mEngine; }
  FakeClock& clock() { return mClock; }
  MemoryLogSink& log() { return mLog; }
  const std::filesystem::path& dataFolder() const { return mDataFolder; }
  // Empties the data folder (it stays, and stays the data folder in use).
  void clearDataFolder();
  HeadlessInput& input();
  HeadlessAudio& audio();

  // Moves the clock by frameSeconds and runs a frame, `frames` times.
  void step(int frames = 1, double frameSeconds = kDefaultFrameSeconds);
  // Runs frames of frameSeconds until at least `seconds` have passed.
  void advance(double seconds, double frameSeconds = kDefaultFrameSeconds);

  // The node at a path from a root ("UIRoot/UIMiddle/MainUI"), or null.
  Node* find(std::string_view path) const;
  // The same; throws TestDriverError when there is none.
  Node& get(std::string_view path) const;
  // The content of the Text on the node; throws when there is no such node or Text.
  std::string text(std::string_view path) const;
  // The node's first control of kind T, to read its state; throws when there is none.
  template <class T>
  T& control(std::string_view path) const {
    if (T* c = get(path).getComponent<T>()) return *c;
    throw TestDriverError("the node \"" + std::string(path) + "\" has no such control");
  }

  // Clicks the node (see above) and runs one frame.
  void click(std::string_view path);
  // Clicks the node to focus its text input handler, types the text and runs one frame.
  void typeText(std::string_view path, std::string_view text);
  // Presses the node's Slider where the value lies and runs one frame.
  void setSlider(std::string_view path, float value);
  // Turns the wheel over the node by `notches` (InputEvent::mDelta) and runs one frame.
  void scroll(std::string_view path, Vector2 notches);
  // Presses the node, moves the pointer by `delta` (at least kDragThreshold for a drag) and
  // releases it there, in one frame.
  void drag(std::string_view path, Vector2 delta);
  // The key goes down in one frame and up in the next (two frames).
  void pressKey(Key key);
  // Queues an input event for the next frame, as a device would.
  void inject(InputEvent event);

 private:
  // Throws unless the node is active and the pointer at the point would reach a handler of
  // kind Handler on the node itself.
  template <class Handler>
  void checkReaches(Node& node, Vector2 point) const;

  MemoryLogSink mLog;
  ScopedLogSink mLogScope{mLog};
  FakeClock mClock;
  Clock* mPreviousClock = nullptr;
  std::filesystem::path mDataFolder;
  std::filesystem::path mPreviousDataFolder;
  std::unique_ptr<Engine> mEngine;
};

}  // namespace tl::engine
