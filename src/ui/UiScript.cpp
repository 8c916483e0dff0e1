/*
 * Turns script text into checked lines and plays them against a running engine. UiScript::parse
 * splits each line, checks it against the table in commands() and rejects the whole script at the
 * first bad one. UiScript::run then hands the lines in order to a Runner, which finds nodes
 * through the window manager, injects input events and advances the fake clock one frame at a
 * time. Injected events wait in ScriptInput until the engine polls. Failures travel back as text,
 * an empty string meaning success.
 */
#include "ui/UiScript.h"

#include <cmath>
#include <map>

#include <fmt/format.h>

#include "app/UINames.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "ui/BaseUIMgr.h"
#include "ui/BaseWindow.h"

namespace tl {

void ScriptInput::poll(std::vector<engine::InputEvent>& events) {
  if (mDevice) mDevice->poll(events);
  for (auto& event : mQueued) events.push_back(std::move(event));
  // Emptied after each poll, so an injected event is delivered once.
  mQueued.clear();
}

namespace {

// The words of a line, split at spaces and tabs; a word in double quotes keeps its spaces (a node
// named "Scroll View"). With `limit` words the last one is the rest of the line, spaces kept
// (trailing ones trimmed).
std::vector<std::string> splitWords(std::string_view text, size_t limit = 0) {
  constexpr std::string_view kBlank = " \t";
  std::vector<std::string> words;
  size_t i = text.find_first_not_of(kBlank);
  while (i != std::string_view::npos) {
    // With limit 3, "type A/B hello  world" gives "type", "A/B" and "hello  world". The limit 0
    // never matches, because the left side is at least 1. This test comes before the quote test,
    // so quotes in the rest of the line are kept as typed.
    if (words.size() + 1 == limit) {
      words.emplace_back(text.substr(i, text.find_last_not_of(kBlank) + 1 - i));
      break;
    }
    // A quote without a closing partner is treated as an ordinary character of the word.
    if (const size_t close = text.find('"', i + 1); text[i] == '"' && close != text.npos) {
      words.emplace_back(text.substr(i + 1, close - i - 1));
      i = text.find_first_not_of(kBlank, close + 1);
      continue;
    }
    // At the last word end is npos: substr then takes all that is left, and the next search
    // returns npos, which ends the loop.
    const size_t end = text.find_first_of(kBlank, i);
    words.emplace_back(text.substr(i, end - i));
    i = text.find_first_not_of(kBlank, end);
  }
  return words;
}

struct CommandShape {
  size_t minArgs;
  size_t maxArgs;
  bool lastTakesRest;  // the last argument is the rest of the line
  const char* usage;
};

// A new command needs an entry here and a branch in Runner::run, where a name that matches no
// branch ends up in expectText.
const std::map<std::string, CommandShape, std::less<>>& commands() {
  static const std::map<std::string, CommandShape, std::less<>> shapes = {
      {"open", {1, 2, false, "open WINDOWPATH [LAYER]"}},
      {"click", {1, 1, false, "click PATH"}},
      {"type", {2, 2, true, "type PATH TEXT"}},
      {"key", {1, 1, false, "key NAME"}},
      {"wait", {1, 1, false, "wait SECONDS"}},
      {"shot", {1, 1, false, "shot FILE.png"}},
      {"expect-text", {2, 2, true, "expect-text PATH TEXT"}},
  };
  return shapes;
}

// The name must match the engine's own exactly, including its case.
std::optional<engine::Key> keyByName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(engine::Key::Count); ++i) {
    const auto key = static_cast<engine::Key>(i);
    if (engine::keyName(key) == name) return key;
  }
  return std::nullopt;
}

// Says why a game that has stopped cannot run a line.
constexpr std::string_view kStopped = "the game has stopped";

std::optional<double> parseSeconds(const std::string& text) {
  try {
    size_t used = 0;
    const double seconds = std::stod(text, &used);
    // stod stops at the first character it cannot use, so "5s" is caught by used being 1 and not
    // 2. It also accepts "inf" and "nan", which the finite test turns away. Text with no number,
    // or one out of range, throws and is caught below.
    if (used != text.size() || !std::isfinite(seconds) || seconds < 0) return std::nullopt;
    return seconds;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Runs the lines of one script on one engine.
class Runner {
 public:
  // Only references are kept, so the arguments must outlive the runner; it lives within one call
  // of UiScript::run.
  Runner(engine::Engine& engine, engine::FakeClock& clock, const UiScript::Inject& inject,
         const UiScript::Shot& shot)
      : mEngine(engine), mClock(clock), mInject(inject), mShot(shot) {}

  // Empty when the line ran; otherwise why it failed.
  std::string run(const UiScript::Line& line) {
    // Its windows are gone and its frames no longer run: nothing of a line could be done.
    if (!mEngine.isRunning()) return std::string(kStopped);
    // parse has already checked the number of arguments, the seconds and the key name, so they are
    // read here without another test.
    const auto& a = line.mArgs;
    if (line.mCommand == "open")
      return open(a[0], a.size() > 1 ? a[1] : std::string(UINames::MIDDLE_LAYER));
    if (line.mCommand == "wait") return wait(*parseSeconds(a[0]));
    if (line.mCommand == "key") return key(*keyByName(a[0]));
    if (line.mCommand == "shot") return shot(a[0]);
    // The commands left all name a node in their first argument, so it is looked up once for them.
    engine::Node* node = nullptr;
    if (std::string why = find(a[0], node); !why.empty()) return why;
    if (line.mCommand == "click") return click(*node, "");
    if (line.mCommand == "type") return click(*node, a[1]);
    return expectText(*node, a[0], a[1]);
  }

 private:
  // One frame; false when the game had stopped before it (a frame that stops it has run).
  bool frame() {
    if (!mEngine.isRunning()) return false;
    // The clock moves before the frame runs, so the frame sees its sixtieth of a second as already
    // passed.
    mClock.setTicks(mClock.localTicks() +
                    std::llround(UiScript::kFrameSeconds * engine::kTicksPerSecond));
    mEngine.runFrame();
    return true;
  }

  std::string open(const std::string& path, const std::string& layer) {
    BaseUIMgr* ui = BaseUIMgr::Ins();
    if (!ui) return "there is no window manager";
    if (!ui->addWindow(layer, path, -1)) return "the window \"" + path + "\" could not be opened";
    // Gives the new window one frame before the next line runs.
    frame();
    return {};
  }

  std::string wait(double seconds) {
    // A wait is rounded up to whole frames: 0.01 seconds is 0.6 of a frame and runs one. The small
    // subtraction keeps a rounding error from adding a frame, so 0.5 seconds stays at 30 even if
    // the division lands just above it. Zero runs none.
    const auto frames = static_cast<int64_t>(std::ceil(seconds / UiScript::kFrameSeconds - 1e-9));
    for (int64_t i = 0; i < frames; ++i)
      if (!frame())
        return fmt::format("{} after {:g} of {:g} seconds", kStopped,
                           static_cast<double>(i) * UiScript::kFrameSeconds, seconds);
    return {};
  }

  std::string key(engine::Key key) {
    mInject(engine::InputEvent::keyDown(key));
    // The key is held for one whole frame. If this frame stops the game, the call to frame() below
    // returns false and reports it.
    frame();
    mInject(engine::InputEvent::keyUp(key));
    if (!frame()) return std::string(kStopped) + " before the key was released";
    return {};
  }

  std::string shot(const std::string& file) {
    // Runs a frame first, so the picture includes what the earlier lines changed.
    frame();
    // Its scene went with it: the picture would be black.
    if (!mEngine.isRunning()) return std::string(kStopped) + "; there is nothing to shoot";
    if (!mShot) return "this front end cannot render pictures; use --ui window";
    std::string why;
    if (!mShot(file, why)) return "cannot write " + file + ": " + why;
    return {};
  }

  std::string find(const std::string& path, engine::Node*& node) const {
    const size_t slash = path.find('/');
    const std::string window = path.substr(0, slash);
    BaseUIMgr* ui = BaseUIMgr::Ins();
    BaseWindow* win = ui ? ui->getDicWindow(window) : nullptr;
    if (!win) return "no open window \"" + window + "\"";
    // A path without a slash means the window's own node.
    node = slash == std::string::npos ? &win->node() : win->node().find(path.substr(slash + 1));
    if (!node) return "no node \"" + path + "\"";
    // A hidden node fails the line, so click, type and expect-text work only on what is shown.
    if (!node->activeInHierarchy()) return "the node \"" + path + "\" is not shown";
    return {};
  }

  std::string click(engine::Node& node, const std::string& text) {
    // Press, release and text are queued together and reach the engine in that order in one poll,
    // so the click comes before the typing. A click line passes an empty text, which adds no text
    // event.
    const auto point = node.screenRect().center();
    mInject(engine::InputEvent::pointerDown(point));
    mInject(engine::InputEvent::pointerUp(point));
    if (!text.empty()) mInject(engine::InputEvent::text(text));
    frame();
    return {};
  }

  static std::string expectText(engine::Node& node, const std::string& path,
                                const std::string& expected) {
    const auto* text = node.getComponent<engine::Text>();
    if (!text) return "the node \"" + path + "\" has no text";
    // A part of the text is enough, and the comparison is case-sensitive.
    if (text->text().find(expected) == std::string::npos)
      return "the text of \"" + path + "\" is \"" + text->text() + "\", not \"" + expected + "\"";
    return {};
  }

  engine::Engine& mEngine;
  engine::FakeClock& mClock;
  const UiScript::Inject& mInject;
  const UiScript::Shot& mShot;
};

}  // namespace

std::optional<UiScript> UiScript::parse(std::string_view text, std::string& error) {
  UiScript script;
  int number = 0;
  size_t start = 0;
  // The last line needs no newline: end is then the text's size and start moves one past it, which
  // ends the loop. An empty text gives one blank line, which is skipped, and so a script with no
  // lines.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Drops the carriage return of a Windows line ending, which would otherwise stick to the last
    // argument.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string_view::npos || raw[first] == '#') continue;

    const std::string where = fmt::format("line {}: ", number);
    // Blank lines were skipped above, so there is at least one word. The command must be known
    // before the line can be split in its own way.
    const std::string command = splitWords(raw, 2)[0];
    const auto shape = commands().find(command);
    if (shape == commands().end()) {
      error = where + "unknown command \"" + command + "\"";
      return std::nullopt;
    }
    const CommandShape& s = shape->second;
    // The extra one counts the command itself: "type" has 2 arguments and is split into at most 3
    // words, so its text can hold spaces.
    auto words = s.lastTakesRest ? splitWords(raw, s.maxArgs + 1) : splitWords(raw);
    Line line{number, command, {words.begin() + 1, words.end()}};
    if (line.mArgs.size() < s.minArgs || line.mArgs.size() > s.maxArgs) {
      error = where + "expected " + s.usage;
      return std::nullopt;
    }
    if (command == "wait") {
      const std::optional<double> seconds = parseSeconds(line.mArgs[0]);
      if (!seconds) {
        error = where + "\"" + line.mArgs[0] + "\" is not a number of seconds";
        return std::nullopt;
      }
      // Exactly 3600 seconds is still accepted.
      if (*seconds > kMaxWaitSeconds) {
        error = fmt::format("{}\"{}\" is more than an hour ({:g} seconds)", where, line.mArgs[0],
                            kMaxWaitSeconds);
        return std::nullopt;
      }
    }
    if (command == "key" && !keyByName(line.mArgs[0])) {
      error = where + "unknown key \"" + line.mArgs[0] + "\"";
      return std::nullopt;
    }
    script.mLines.push_back(std::move(line));
  }
  return script;
}

bool UiScript::run(engine::Engine& engine, engine::FakeClock& clock, const Inject& inject,
                   const Shot& shot, std::string& error) const {
  Runner runner(engine, clock, inject, shot);
  for (const Line& line : mLines) {
    std::string why;
    // A standard exception thrown while a line runs becomes that line's failure, so the caller
    // still gets the line number.
    try {
      why = runner.run(line);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!why.empty()) {
      error = fmt::format("line {}: {}", line.mNumber, why);
      return false;
    }
  }
  return true;
}

}  // namespace tl
