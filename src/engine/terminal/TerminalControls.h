// What the keys of a terminal do, turned into the engine's input events (Input.h), against the
// view on screen (TerminalView.h). Everything a key does to a control goes through the pointer,
// at the point where the view found the pointer reaches the control, so the engine routes it as it
// routes a real press there.
//
//   - A control's key: a button or toggle is clicked. A slider is selected: then "+" ("=") and
//     "-" ("_") press its track where the value one step up or down lies, until another key
//     (Escape and Enter only close the slider; other keys then do what they do).
//     An input field opens the edit line with the field's text: typed characters are added,
//     Backspace takes the last one away, Enter confirms (the field is pressed, its old text erased
//     with Backspace, the new one typed, Enter ends the edit), Escape cancels.
//   - Enter clicks the full-area button (the item keyed "Enter").
//   - The keys windows poll (Escape, Home, Menu, A, D, the arrows, Space) go to the engine as key
//     presses: down now, up with the next events, as a short press.
//   - PageUp and PageDown scroll the lines a page; at the first or last page they turn the wheel
//     over the front-most scroll view instead (the story log shows its earlier lines). Ctrl-C asks
//     to quit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/terminal/TerminalView.h"

namespace tl::engine {

// A key as the terminal reports it: a character, or one of the keys without one.
struct TerminalKey {
  enum class Kind {
    Char,
    Enter,
    Escape,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Home,
    Menu,
    PageUp,
    PageDown,
    Quit
  };
  Kind mKind = Kind::Char;
  char32_t mChar = 0;

  static TerminalKey character(char32_t c) { return {Kind::Char, c}; }
  static TerminalKey special(Kind kind) { return {kind, 0}; }
};

class TerminalControls {
 public:
  void press(const TerminalKey& key, const View& view);
  // Appends the key releases held back from the last call, then the events since.
  void takeEvents(std::vector<InputEvent>& out);
  bool quitRequested() const { return mQuit; }

  // The first line shown, kept so the last page is full.
  int firstLine() const { return mFirstLine; }
  void fitScroll(int lineCount, int pageLines);

  // The edit line or the selected slider's hint; empty when neither is open.
  std::string status() const;

 private:
  struct Edit {
    Handle<Component> mField;
    std::string mKey;
    std::string mText;
  };

  void editKey(const TerminalKey& key, const View& view);
  void confirmEdit(const View& view);
  bool sliderKey(const TerminalKey& key, const View& view);
  void work(const ViewItem& item);
  void click(Vector2 point);

  std::vector<InputEvent> mEvents;
  std::vector<InputEvent> mHeldBack;
  std::optional<Edit> mEdit;
  Handle<Component> mSlider;
  std::string mSliderKey;
  std::optional<float> mSliderValue;  // where the steps not yet delivered take the slider
  int mFirstLine = 0;
  int mPageLines = 1;
  int mLineCount = 0;
  // Wheel notches a page key turns a scroll view by.
  static constexpr float kPageNotches = 3;
  bool mQuit = false;
};

}  // namespace tl::engine
