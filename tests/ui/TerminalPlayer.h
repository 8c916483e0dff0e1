// The game at a terminal, for the screen tests that play through the terminal front end's view
// as a player at a terminal does: every step reads the view of the scene and presses a key it
// shows, the way the terminal backend delivers it (the key against the view on screen, a frame
// with its events, a frame with the releases held back).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppTestSupport.h"
#include "engine/Node.h"
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"

namespace tl::testing {

// The text an item of the view reads, its runs joined.
inline std::string textOf(const engine::ViewItem& item) {
  std::string text;
  for (const engine::TextRun& run : item.mRuns) text += run.mText;
  return text;
}

class TerminalPlayer {
 public:
  // columns: the width the failure messages show the screen at.
  explicit TerminalPlayer(GameDriver& game, int columns = 120) : mGame(game), mColumns(columns) {
    engine::setUpTerminalLocale();
    render();
  }

  const engine::View& view() const { return mView; }

  // The screen as the terminal shows it, for the failure messages.
  std::string screen() const {
    std::string out;
    for (const engine::ScreenLine& line : engine::layoutLines(mView, mColumns))
      out += engine::lineText(line) + "\n";
    return out;
  }

  // The key of the first usable item in reading order, on the front-most sheet that has one,
  // that `accept` takes; empty when none does.
  std::string keyWhere(const std::function<bool(const engine::ViewItem&)>& accept) const {
    std::string key;
    int sheet = -1;
    for (const engine::ViewItem& item : mView.mItems)
      if (!item.mKey.empty() && item.mUsable && accept(item) && item.mSheet > sheet) {
        key = item.mKey;
        sheet = item.mSheet;
      }
    return key;
  }
  // The key of the control that reads `label`.
  std::string keyOf(std::string_view label) const {
    return keyWhere([&](const engine::ViewItem& item) { return textOf(item) == label; });
  }
  // The key of the control whose text starts with `start`.
  std::string keyStarting(std::string_view start) const {
    return keyWhere([&](const engine::ViewItem& item) { return textOf(item).starts_with(start); });
  }
  // The key of the control on the node named `name` (below a parent named `parent`, when given).
  std::string keyOfNode(std::string_view name, std::string_view parent = {}) const {
    return keyWhere([&](const engine::ViewItem& item) {
      const engine::Component* control = item.mControl.get();
      if (!control || control->node().name() != name) return false;
      const engine::Node* above = control->node().parent();
      return parent.empty() || (above && above->name() == parent);
    });
  }

  // The text of the item after the first one on the front-most sheet that reads `label`.
  std::optional<std::string> after(std::string_view label) const {
    const auto& items = mView.mItems;
    for (size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].mSheet == items.back().mSheet && textOf(items[i]) == label)
        return textOf(items[i + 1]);
    return std::nullopt;
  }
  // Some item's text holds `text`.
  bool shows(std::string_view text) const {
    for (const engine::ViewItem& item : mView.mItems)
      if (textOf(item).find(text) != std::string::npos) return true;
    return false;
  }
  // Some item reads exactly `text`.
  bool showsExactly(std::string_view text) const {
    for (const engine::ViewItem& item : mView.mItems)
      if (textOf(item) == text) return true;
    return false;
  }

  // Presses the key as the terminal reports it, then runs the frame with its events and the next
  // with the releases held back, each drawn again.
  void press(const std::string& key) {
    ASSERT_FALSE(key.empty()) << "no key to press on:\n" << screen();
    mControls.press(key == "Enter"
                        ? engine::TerminalKey::special(engine::TerminalKey::Kind::Enter)
                        : engine::TerminalKey::character(static_cast<char32_t>(key.front())),
                    mView);
    frame();
    frame();
  }
  void pressLabelled(std::string_view label) {
    const std::string key = keyOf(label);
    ASSERT_FALSE(key.empty()) << "no key for " << label << " on:\n" << screen();
    press(key);
  }
  void pressStarting(std::string_view start) {
    const std::string key = keyStarting(start);
    ASSERT_FALSE(key.empty()) << "no key for " << start << " on:\n" << screen();
    press(key);
  }
  void wait(double seconds) {
    mGame.advance(seconds);
    render();
  }
  // One frame with the events the keys left, drawn again.
  void frame() {
    std::vector<engine::InputEvent> events;
    mControls.takeEvents(events);
    for (engine::InputEvent& e : events) mGame.inject(std::move(e));
    mGame.step();
    render();
  }

 private:
  void render() { mView = mBuilder.build(mGame.engine().scene()); }

  GameDriver& mGame;
  int mColumns;
  engine::ViewBuilder mBuilder;
  engine::View mView;
  engine::TerminalControls mControls;
};

}  // namespace tl::testing
