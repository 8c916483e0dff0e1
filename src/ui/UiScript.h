// UiScript: a scripted session with the game's windows, for reviews and end-to-end checks
// (`taleloom --script FILE`). One command per line; blank lines and lines starting with "#" are
// skipped:
//
//   open WINDOWPATH [LAYER]     opens a window ("Gallery/Gallery") into a layer (default UIMiddle)
//   click PATH                  clicks the centre of the node, as a pointer would
//   type PATH TEXT              clicks the node (an input field), then types TEXT (rest of line)
//   key NAME                    presses and releases a key ("Escape", "A", "Digit1", ...)
//   wait SECONDS                lets that much game time pass (an hour at most)
//   shot FILE.png               renders the current frame into a picture
//   expect-text PATH TEXT       the node's text contains TEXT (rest of line)
//
// PATH is the name of an open window (the last part of its window path) followed by the path of a
// node inside it: "Gallery/Panel/Buttons/Confirm". Time is the fake clock's: every frame is a
// sixtieth of a second of game time, whatever the front end.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backends.h"
#include "engine/Clock.h"
#include "engine/Input.h"

namespace tl {

namespace engine {
class Engine;
class Node;
}  // namespace engine

// The front end's input with the script's events added after the device's own, through the same
// poll, so scripted clicks take the path a real click takes.
class ScriptInput : public engine::InputBackend {
 public:
  explicit ScriptInput(std::unique_ptr<engine::InputBackend> device) : mDevice(std::move(device)) {}
  void poll(std::vector<engine::InputEvent>& events) override;
  void inject(engine::InputEvent event) { mQueued.push_back(std::move(event)); }

 private:
  std::unique_ptr<engine::InputBackend> mDevice;
  std::vector<engine::InputEvent> mQueued;
};

class UiScript {
 public:
  struct Line {
    int mNumber = 0;
    std::string mCommand;
    std::vector<std::string> mArgs;
  };
  // Hands an input event to the engine's next poll.
  using Inject = std::function<void(engine::InputEvent)>;
  // Renders the current frame to a picture; false with the reason in error.
  using Shot = std::function<bool(const std::filesystem::path& file, std::string& error)>;

  static constexpr double kFrameSeconds = 1.0 / 60;
  // The longest wait a line may ask for.
  static constexpr double kMaxWaitSeconds = 3600;

  // The script's lines; none, with error naming the first bad line ("line 3: unknown command
  // \"clik\""), when a line is not one of the commands or lacks its arguments.
  static std::optional<UiScript> parse(std::string_view text, std::string& error);

  // Runs the lines in order on a started engine whose wall clock is `clock`, giving input
  // through `inject` (ScriptInput::inject in the program). Stops at the first line that fails (a
  // missing window or node, a text that differs, a picture that cannot be written, a game that
  // has stopped before the line could be done) with error "line N: ...". `shot` may be empty when
  // the front end cannot render pictures; a shot line then fails.
  bool run(engine::Engine& engine, engine::FakeClock& clock, const Inject& inject, const Shot& shot,
           std::string& error) const;

  const std::vector<Line>& lines() const { return mLines; }

 private:
  std::vector<Line> mLines;
};

}  // namespace tl
