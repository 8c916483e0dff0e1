// A scene built in code for the terminal front end's view and keys: nodes placed by canvas
// rectangles, the view of the scene and key presses delivered through the engine's input.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TestDriver.h"
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace tl::engine::testing {

inline constexpr Rect kFullCanvas{0, 0, kCanvasWidth, kCanvasHeight};

class TerminalScene : public ::testing::Test {
 protected:
  Scene& scene() { return mDriver.engine().scene(); }

  // A node whose rectangle is `r` in its parent's rectangle (from the parent's bottom-left corner).
  Node& node(const std::string& name, Rect r, Node* parent = nullptr) {
    Node& n = parent ? parent->createChild(name) : scene().createNode(name);
    n.layout().mAnchorMin = n.layout().mAnchorMax = n.layout().mPivot = {0, 0};
    n.layout().mAnchoredPosition = {r.x, r.y};
    n.layout().mSizeDelta = {r.width, r.height};
    return n;
  }
  Text& text(const std::string& name, const std::string& content, Rect r, Node* parent = nullptr) {
    Text& t = node(name, r, parent).addComponent<Text>();
    t.setText(content);
    return t;
  }
  // A button with an image and, unless empty, a label filling it; clicks are counted by name.
  Button& button(const std::string& name, const std::string& label, Rect r,
                 Node* parent = nullptr) {
    Node& n = node(name, r, parent);
    n.addComponent<Image>();
    Button& b = n.addComponent<Button>();
    b.addListener([this, name] { mClicks.push_back(name); });
    if (!label.empty()) text("Label", label, {0, 0, r.width, r.height}, &n);
    return b;
  }

  const View& view() { return mView = mBuilder.build(scene()); }
  // The items as "key:text" (texts without their tags; no key: just the text).
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const ViewItem& item : view().mItems) {
      std::string text;
      for (const TextRun& run : item.mRuns) text += run.mText;
      out.push_back(item.mKey.empty() ? text : item.mKey + ":" + text);
    }
    return out;
  }

  // Presses the keys against the view on screen, then runs a frame with the events they make and
  // another with the releases held back.
  void press(const std::vector<TerminalKey>& keys) {
    view();
    for (const TerminalKey& key : keys) mControls.press(key, mView);
    deliver();
    deliver();
  }
  void typeKeys(std::u32string_view characters) {
    std::vector<TerminalKey> keys;
    for (char32_t c : characters) keys.push_back(TerminalKey::character(c));
    press(keys);
  }
  void deliver() {
    std::vector<InputEvent> events;
    mControls.takeEvents(events);
    for (InputEvent& e : events) mDriver.inject(std::move(e));
    mDriver.step();
  }

  TestDriver mDriver{""};
  ViewBuilder mBuilder;
  View mView;
  TerminalControls mControls;
  std::vector<std::string> mClicks;
};

inline TerminalKey special(TerminalKey::Kind kind) {
  return TerminalKey::special(kind);
}

}  // namespace tl::engine::testing
