// Keyboard, pointer and typed text as seen by one frame. The input backend turns what the device
// reports into InputEvents; the engine hands each frame's events to beginFrame, which every backend
// (and the test driver, through the headless backend) goes through.
//
// A key's state: held (down after this frame's events), pressed (went down), released (came up).
// Pressed and released mean "in this frame" in the frame's passes, and "since the previous fixed
// step" inside a fixed step: a frame may run no fixed step or several, and a press must reach the
// fixed step exactly once. A key that goes down and up before it is read is pressed and released
// but not held. A repeated down of a held key does not press it again. Pointer states and the
// wheel are per frame only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Vector2.h"

namespace tl::engine {

enum class Key : uint8_t {
  // clang-format off
  Escape, Home, Menu, Space, Enter, Backspace, Tab, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F11,  // the desktop's full-screen key
  // clang-format on
  Count
};

// "Escape", "A", "Digit0", ...
std::string_view keyName(Key key);

struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Wheel, Text };
  Type mType = Type::KeyDown;
  Key mKey = Key::Escape;
  Vector2 mPosition;  // pointer and wheel events: a point on the canvas (RectLayout.h)
  std::string mText;  // text events: UTF-8
  // Wheel events: notches turned; y > 0 is away from the player (towards the top of a list),
  // x > 0 to the right.
  Vector2 mDelta;

  static InputEvent keyDown(Key key) { return {Type::KeyDown, key, {}, {}, {}}; }
  static InputEvent keyUp(Key key) { return {Type::KeyUp, key, {}, {}, {}}; }
  static InputEvent pointerDown(Vector2 p) { return {Type::PointerDown, Key::Escape, p, {}, {}}; }
  static InputEvent pointerUp(Vector2 p) { return {Type::PointerUp, Key::Escape, p, {}, {}}; }
  static InputEvent pointerMove(Vector2 p) { return {Type::PointerMove, Key::Escape, p, {}, {}}; }
  static InputEvent wheel(Vector2 p, Vector2 notches) {
    return {Type::Wheel, Key::Escape, p, {}, notches};
  }
  static InputEvent text(std::string utf8) {
    return {Type::Text, Key::Escape, {}, std::move(utf8), {}};
  }
};

class Input {
 public:
  bool getKey(Key key) const { return valid(key) && mHeld[index(key)]; }
  bool getKeyDown(Key key) const {
    return valid(key) && (mInFixedStep ? mPressedForStep : mPressed)[index(key)];
  }
  bool getKeyUp(Key key) const {
    return valid(key) && (mInFixedStep ? mReleasedForStep : mReleased)[index(key)];
  }

  // The pointer (mouse or touch), with the same per-frame meaning as keys.
  bool pointerHeld() const { return mPointerHeld; }
  bool pointerPressed() const { return mPointerPressed; }
  bool pointerReleased() const { return mPointerReleased; }
  Vector2 pointerPosition() const { return mPointerPosition; }
  // The wheel notches turned in this frame (InputEvent::mDelta), summed.
  Vector2 wheelDelta() const { return mWheelDelta; }

  // The text typed in this frame, in order.
  const std::string& typedText() const { return mTypedText; }

  // Forgets the last frame's presses, releases and text, then applies the events in order.
  void beginFrame(const std::vector<InputEvent>& events);
  // Around each fixed step (the engine calls these): presses and releases are then read since the
  // previous step, and are forgotten when the step ends.
  void beginFixedStep() { mInFixedStep = true; }
  void endFixedStep();

 private:
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  static size_t index(Key key) { return static_cast<size_t>(key); }
  static bool valid(Key key) { return index(key) < kKeyCount; }

  std::array<bool, kKeyCount> mHeld{};
  std::array<bool, kKeyCount> mPressed{};
  std::array<bool, kKeyCount> mReleased{};
  std::array<bool, kKeyCount> mPressedForStep{};
  std::array<bool, kKeyCount> mReleasedForStep{};
  bool mInFixedStep = false;
  bool mPointerHeld = false;
  bool mPointerPressed = false;
  bool mPointerReleased = false;
  Vector2 mPointerPosition;
  Vector2 mWheelDelta;
  std::string mTypedText;
};

}  // namespace tl::engine
