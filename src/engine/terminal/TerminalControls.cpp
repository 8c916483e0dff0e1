/*
 * Turns terminal keys into queued input events. Each key goes to the first taker in a fixed order:
 * quit, the open edit line, paging, the selected slider, then Enter, the polled keys and the
 * items' own keys. The edit line and the slider are modes kept between keys; both hold a handle
 * and look their control up again in the current view before acting on it. takeEvents empties the
 * queue but keeps some key releases for its next call.
 */
#include "engine/terminal/TerminalControls.h"

#include <algorithm>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Utf8.h"

namespace tl::engine {

namespace {

// press asks this before it looks for an item's key, so the characters matched here don't get as
// far as an item.
std::optional<Key> polledKey(const TerminalKey& key) {
  using Kind = TerminalKey::Kind;
  switch (key.mKind) {
    case Kind::Escape:
      return Key::Escape;
    case Kind::Home:
      return Key::Home;
    case Kind::Menu:
      return Key::Menu;
    case Kind::Left:
      return Key::Left;
    case Kind::Right:
      return Key::Right;
    case Kind::Up:
      return Key::Up;
    case Kind::Down:
      return Key::Down;
    case Kind::Char:
      if (key.mChar == 'a' || key.mChar == 'A') return Key::A;
      if (key.mChar == 'd' || key.mChar == 'D') return Key::D;
      if (key.mChar == ' ') return Key::Space;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void pressAndRelease(std::vector<InputEvent>& events, Key key) {
  events.push_back(InputEvent::keyDown(key));
  events.push_back(InputEvent::keyUp(key));
}

}  // namespace

void TerminalControls::press(const TerminalKey& key, const View& view) {
  using Kind = TerminalKey::Kind;
  // Tested before the edit line, which swallows the keys it has no use for, so quitting works
  // while typing.
  if (key.mKind == Kind::Quit) {
    mQuit = true;
    return;
  }
  if (mEdit) return editKey(key, view);
  if (key.mKind == Kind::PageUp || key.mKind == Kind::PageDown) {
    const bool up = key.mKind == Kind::PageUp;
    const bool atEnd = up ? mFirstLine <= 0 : mFirstLine >= mLineCount - mPageLines;
    if (atEnd && view.mScrollPoint) {
      // The terminal shows all it has: the page turns the story log on the canvas instead.
      mEvents.push_back(
          InputEvent::wheel(*view.mScrollPoint, {0, up ? kPageNotches : -kPageNotches}));
      return;
    }
    // Only the top is limited here. Paging down from 23 gives 46, which the next fitScroll brings
    // back to 27.
    mFirstLine = std::max(0, mFirstLine + (up ? -mPageLines : mPageLines));
    return;
  }
  if (sliderKey(key, view)) return;
  if (key.mKind == Kind::Enter) {
    if (const ViewItem* item = view.itemForKey("Enter")) work(*item);
    return;
  }
  if (const auto polled = polledKey(key)) return pressAndRelease(mEvents, *polled);
  // Only ASCII fits the one-byte key string built below.
  if (key.mKind == Kind::Char && key.mChar < 0x80) {
    if (const ViewItem* item = view.itemForKey(std::string(1, static_cast<char>(key.mChar))))
      work(*item);
  }
}

void TerminalControls::takeEvents(std::vector<InputEvent>& out) {
  for (InputEvent& e : mHeldBack) out.push_back(std::move(e));
  mHeldBack.clear();
  for (size_t i = 0; i < mEvents.size(); ++i) {
    // Left typed twice before a call queues down, up, down, up: the first three go out and the
    // last release opens the next call. The search looks only at later events, so it never reads
    // one already moved from.
    InputEvent& e = mEvents[i];
    // A release waits for the next events, unless the key goes down again in these.
    const bool again =
        std::any_of(mEvents.begin() + static_cast<std::ptrdiff_t>(i) + 1, mEvents.end(),
                    [&](const InputEvent& later) {
                      return later.mType == InputEvent::Type::KeyDown && later.mKey == e.mKey;
                    });
    if (e.mType == InputEvent::Type::KeyUp && !again)
      mHeldBack.push_back(std::move(e));
    else
      out.push_back(std::move(e));
  }
  mEvents.clear();
  // The presses are delivered now, so the next step starts from the slider's own value again.
  mSliderValue.reset();
}

void TerminalControls::fitScroll(int lineCount, int pageLines) {
  mLineCount = lineCount;
  mPageLines = std::max(1, pageLines);
  // When the lines fit on one page the upper limit is 0, which also undoes an earlier scroll.
  mFirstLine = std::clamp(mFirstLine, 0, std::max(0, lineCount - mPageLines));
}

std::string TerminalControls::status() const {
  if (mEdit) return "[" + mEdit->mKey + "] > " + mEdit->mText + "_   Enter / Esc";
  if (mSlider) return "[" + mSliderKey + "] - / +";
  return {};
}

void TerminalControls::editKey(const TerminalKey& key, const View& view) {
  using Kind = TerminalKey::Kind;
  switch (key.mKind) {
    case Kind::Char:
      // Drops control characters and DEL; anything else is added as UTF-8.
      if (key.mChar >= 0x20 && key.mChar != 0x7f) appendUtf8(mEdit->mText, key.mChar);
      break;
    case Kind::Backspace:
      removeLastCodePoint(mEdit->mText);
      break;
    case Kind::Enter:
      confirmEdit(view);
      break;
    case Kind::Escape:
      mEdit.reset();
      break;
    default:
      break;
  }
}

void TerminalControls::confirmEdit(const View& view) {
  const Edit edit = std::move(*mEdit);
  // Closed before the checks, so the edit line goes away even when the field can no longer take
  // the text.
  mEdit.reset();
  const ViewItem* item = view.itemFor(edit.mField);
  const InputField* field = edit.mField.as<InputField>().get();
  if (!item || !item->mUsable || !field) return;  // gone or covered while the line was open
  click(item->mPoint);
  // One Backspace for each code point, not byte, of the text the field holds now, which may differ
  // from what the edit line opened with.
  for (size_t i = countCodePoints(field->text()); i > 0; --i)
    pressAndRelease(mEvents, Key::Backspace);
  if (!edit.mText.empty()) mEvents.push_back(InputEvent::text(edit.mText));
  pressAndRelease(mEvents, Key::Enter);
}

// Returns true when the key is used up; on false, press goes on to handle it as if no slider were
// selected.
bool TerminalControls::sliderKey(const TerminalKey& key, const View& view) {
  if (!mSlider) return false;
  const ViewItem* item = view.itemFor(mSlider);
  const Slider* slider = mSlider.as<Slider>().get();
  const bool up = key.mKind == TerminalKey::Kind::Char && (key.mChar == '+' || key.mChar == '=');
  const bool down = key.mKind == TerminalKey::Kind::Char && (key.mChar == '-' || key.mChar == '_');
  if (item && item->mUsable && slider && (up || down)) {
    // Steps typed before the slider has seen the last ones go on from where those lead.
    const float low = std::min(slider->minValue(), slider->maxValue());
    // std::clamp needs its bounds in order, and the slider's minimum may be the larger one.
    const float high = std::max(slider->minValue(), slider->maxValue());
    // From 5 with a step of 1, two "+" before delivery press at 6 and then 7; reading the slider
    // both times would press at 6 twice.
    const float from = mSliderValue.value_or(slider->value());
    mSliderValue = std::clamp(from + (up ? 1 : -1) * slider->stepSize(), low, high);
    click(slider->pointForValue(*mSliderValue));
    return true;
  }
  mSlider.reset();
  mSliderValue.reset();
  // Escape and Enter only close the slider; other keys go on to do what they do.
  return key.mKind == TerminalKey::Kind::Escape || key.mKind == TerminalKey::Kind::Enter;
}

void TerminalControls::work(const ViewItem& item) {
  switch (item.mKind) {
    case ItemKind::Button:
    case ItemKind::Toggle:
      return click(item.mPoint);
    case ItemKind::InputField:
      // The edit line works on its own copy, so cancelling leaves the field untouched.
      mEdit = Edit{item.mControl, item.mKey, item.mControl.as<InputField>().get()->text()};
      return;
    case ItemKind::Slider:
      mSlider = item.mControl;
      mSliderKey = item.mKey;
      return;
    case ItemKind::Text:
      return;
  }
}

void TerminalControls::click(Vector2 point) {
  // Both halves go out in the same takeEvents call, since only key releases are held back.
  mEvents.push_back(InputEvent::pointerDown(point));
  mEvents.push_back(InputEvent::pointerUp(point));
}

}  // namespace tl::engine
