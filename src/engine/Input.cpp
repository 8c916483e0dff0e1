/*
 * Turns a frame's events into key, pointer, wheel and text state. beginFrame clears what belongs
 * to one frame, then applies the events in order, recording a press or release only where the held
 * state changes. Key changes go into both the frame arrays and the step arrays; only endFixedStep
 * clears the latter, so a press outlives frames without a step and is gone by a frame's second
 * step.
 */
#include "engine/Input.h"

namespace tl::engine {

std::string_view keyName(Key key) {
  static constexpr std::string_view kNames[] = {
      "Escape", "Home",   "Menu",   "Space",  "Enter",  "Backspace", "Tab",    "Left",
      "Right",  "Up",     "Down",   "A",      "B",      "C",         "D",      "E",
      "F",      "G",      "H",      "I",      "J",      "K",         "L",      "M",
      "N",      "O",      "P",      "Q",      "R",      "S",         "T",      "U",
      "V",      "W",      "X",      "Y",      "Z",      "Digit0",    "Digit1", "Digit2",
      "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",    "Digit9", "F11"};
  // The names are looked up by the enum's value and must keep its order; this assertion catches
  // only a differing count.
  static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));
  const auto i = static_cast<size_t>(key);
  return i < std::size(kNames) ? kNames[i] : "?";
}

void Input::beginFrame(const std::vector<InputEvent>& events) {
  mPressed.fill(false);
  mReleased.fill(false);
  mPointerPressed = false;
  mPointerReleased = false;
  mWheelDelta = {};
  mTypedText.clear();
  for (const InputEvent& e : events) {
    const bool keyEvent =
        e.mType == InputEvent::Type::KeyDown || e.mType == InputEvent::Type::KeyUp;
    // An out-of-range key would index past the arrays. Other event types do not use mKey.
    if (keyEvent && !valid(e.mKey)) continue;
    switch (e.mType) {
      case InputEvent::Type::KeyDown:
        // Must come before mHeld is set, since the old value tells a new press from a repeated
        // down.
        if (!mHeld[index(e.mKey)]) mPressed[index(e.mKey)] = mPressedForStep[index(e.mKey)] = true;
        mHeld[index(e.mKey)] = true;
        break;
      case InputEvent::Type::KeyUp:
        if (mHeld[index(e.mKey)]) mReleased[index(e.mKey)] = mReleasedForStep[index(e.mKey)] = true;
        mHeld[index(e.mKey)] = false;
        break;
      case InputEvent::Type::PointerDown:
        if (!mPointerHeld) mPointerPressed = true;
        mPointerHeld = true;
        mPointerPosition = e.mPosition;
        break;
      case InputEvent::Type::PointerUp:
        if (mPointerHeld) mPointerReleased = true;
        mPointerHeld = false;
        mPointerPosition = e.mPosition;
        break;
      case InputEvent::Type::PointerMove:
        mPointerPosition = e.mPosition;
        break;
      case InputEvent::Type::Wheel:
        mPointerPosition = e.mPosition;
        // A frame may hold several wheel events: y of 1 and then 2 gives 3.
        mWheelDelta = {mWheelDelta.x + e.mDelta.x, mWheelDelta.y + e.mDelta.y};
        break;
      case InputEvent::Type::Text:
        mTypedText += e.mText;
        break;
    }
  }
}

void Input::endFixedStep() {
  mInFixedStep = false;
  mPressedForStep.fill(false);
  mReleasedForStep.fill(false);
}

}  // namespace tl::engine
