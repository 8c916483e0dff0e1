#include "engine/terminal/TerminalBackends.h"

#include <curses.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackends.h"
#include "engine/Log.h"
#include "engine/RectLayout.h"
#include "engine/terminal/TerminalColors.h"
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"

namespace tl::engine {

namespace {

constexpr int kEscapeDelayMs = 25;  // long enough for the bytes of an arrow key to arrive
constexpr int kCtrlC = 3;
constexpr int kDelete = 127;

// The signals that end the game the way the player quits: SIGTERM (a shutdown, kill), SIGHUP (the
// terminal closed, its multiplexer killed) and SIGINT (Ctrl-C sent from outside; the key itself
// comes in as a key, the terminal being raw).
constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The last quit signal received, 0 for none; read by the next poll of the keys.
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void noteQuitSignal(int number) {
  gQuitSignal = number;
}

std::optional<TerminalKey> translate(int status, wint_t code) {
  using Kind = TerminalKey::Kind;
  if (status == KEY_CODE_YES) {
    switch (code) {
      case KEY_LEFT:
        return TerminalKey::special(Kind::Left);
      case KEY_RIGHT:
        return TerminalKey::special(Kind::Right);
      case KEY_UP:
        return TerminalKey::special(Kind::Up);
      case KEY_DOWN:
        return TerminalKey::special(Kind::Down);
      case KEY_HOME:
        return TerminalKey::special(Kind::Home);
      case KEY_F(10):
        return TerminalKey::special(Kind::Menu);
      case KEY_PPAGE:
        return TerminalKey::special(Kind::PageUp);
      case KEY_NPAGE:
        return TerminalKey::special(Kind::PageDown);
      case KEY_BACKSPACE:
        return TerminalKey::special(Kind::Backspace);
      case KEY_ENTER:
        return TerminalKey::special(Kind::Enter);
      default:
        return std::nullopt;
    }
  }
  switch (code) {
    case kCtrlC:
      return TerminalKey::special(Kind::Quit);
    case '\n':
    case '\r':
      return TerminalKey::special(Kind::Enter);
    case 27:
      return TerminalKey::special(Kind::Escape);
    case '\b':
    case kDelete:
      return TerminalKey::special(Kind::Backspace);
    default:
      return TerminalKey::character(static_cast<char32_t>(code));
  }
}

// The ncurses screen, shared by the renderer and the input backend; it ends the screen when the
// last of them goes.
class TerminalScreen {
 public:
  static std::shared_ptr<TerminalScreen> open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      log(LogLevel::Error, "terminal front end: stdin and stdout must be a terminal");
      return nullptr;
    }
    setUpTerminalLocale();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
      log(LogLevel::Error, "terminal front end: the terminal type \"" +
                               std::string(getenv("TERM") ? getenv("TERM") : "") +
                               "\" is not known");
      return nullptr;
    }
    return std::shared_ptr<TerminalScreen>(new TerminalScreen(screen));
  }

  ~TerminalScreen() {
    endwin();
    delscreen(mScreen);
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
      sigaction(kQuitSignals[i], &mPreviousActions[i], nullptr);
    standardLogSink().setEcho(true);
  }
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  void draw(const Scene& scene) {
    mView = mBuilder.build(scene);
    const int rows = LINES, columns = COLS;
    const int page = rows > 1 ? rows - 1 : rows;  // the last line is the status line
    const std::vector<ScreenLine> lines = layoutLines(mView, columns);
    const int lineCount = static_cast<int>(lines.size());
    mControls.fitScroll(lineCount, page);
    if (mClearNext) clear();
    mClearNext = false;
    erase();
    const int first = mControls.firstLine();
    for (int row = 0; row < page && first + row < lineCount; ++row) {
      move(row, 0);
      for (const ScreenSegment& s : lines[static_cast<size_t>(first + row)]) drawSegment(s);
    }
    if (rows > 1) {
      std::string status = mControls.status();
      if (status.empty() && lineCount > page)
        status = fmt::format("PgUp/PgDn {}-{}/{}", first + 1, std::min(lineCount, first + page),
                             lineCount);
      if (status.empty()) status = "Ctrl-C: quit";
      attrset(A_REVERSE);
      mvaddnstr(rows - 1, 0, status.c_str(), static_cast<int>(status.size()));
      attrset(A_NORMAL);
    }
    refresh();
  }

  void readKeys(std::vector<InputEvent>& events) {
    wint_t code = 0;
    for (int status; (status = get_wch(&code)) != ERR;) {
      if (status == KEY_CODE_YES && code == KEY_RESIZE) {
        mClearNext = true;  // the next frame lays the view out for the new size
        continue;
      }
      if (const auto key = translate(status, code)) mControls.press(*key, mView);
    }
    mControls.takeEvents(events);
    if (const int number = gQuitSignal) {
      gQuitSignal = 0;
      log(LogLevel::Warning,
          fmt::format("terminal front end: signal {} ({}), quitting", number, strsignal(number)));
      if (Engine* engine = Engine::current()) engine->quit();
    }
    if (mControls.quitRequested())
      if (Engine* engine = Engine::current()) engine->quit();
  }

 private:
  explicit TerminalScreen(SCREEN* screen) : mScreen(screen) {
    // Log lines would write over the screen; they still reach the log file.
    standardLogSink().setEcho(false);
    raw();  // Ctrl-C comes as a key, so quitting goes through the engine
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(kEscapeDelayMs);
    curs_set(0);
    if (has_colors()) {
      start_color();
      use_default_colors();
    }
    // Without these the signals would end the process at once, skipping the quit save and
    // leaving the terminal raw; with them the next frame quits through the engine.
    gQuitSignal = 0;
    struct sigaction quit = {};
    quit.sa_handler = noteQuitSignal;
    sigemptyset(&quit.sa_mask);
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
      sigaction(kQuitSignals[i], &quit, &mPreviousActions[i]);
  }

  void drawSegment(const ScreenSegment& s) {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    switch (s.mStyle) {
      case SegmentStyle::Key:
        attributes = A_REVERSE | A_BOLD;
        break;
      case SegmentStyle::Dim:
        attributes = A_DIM;
        break;
      case SegmentStyle::Plain:
        pair = pairFor(s.mColor);
        break;
    }
    attr_set(attributes, pair, nullptr);
    addnstr(s.mText.c_str(), static_cast<int>(s.mText.size()));
    attr_set(A_NORMAL, 0, nullptr);
  }

  // A colour pair of the text colour on the terminal's background, made when first needed; 0
  // (the terminal's own colours) without colours or once the pairs run out.
  short pairFor(const Color& color) {
    if (!has_colors()) return 0;
    const int index = terminalTextColor(color, COLORS);
    if (index < 0) return 0;
    if (auto it = mPairs.find(index); it != mPairs.end()) return it->second;
    const int pair = static_cast<int>(mPairs.size()) + 1;
    if (pair >= COLOR_PAIRS || pair > SHRT_MAX) return 0;
    init_pair(static_cast<short>(pair), static_cast<short>(index), -1);
    mPairs[index] = static_cast<short>(pair);
    return static_cast<short>(pair);
  }

  SCREEN* mScreen;
  struct sigaction mPreviousActions[std::size(kQuitSignals)] = {};
  ViewBuilder mBuilder;
  View mView;
  TerminalControls mControls;
  std::map<int, short> mPairs;
  bool mClearNext = true;
};

class TerminalRenderer : public Renderer {
 public:
  explicit TerminalRenderer(std::shared_ptr<TerminalScreen> screen) : mScreen(std::move(screen)) {}
  void render(const Scene& scene) override { mScreen->draw(scene); }
  // The terminal has no pixels; the canvas is laid out at its reference size.
  int screenWidth() const override { return static_cast<int>(kCanvasWidth); }
  int screenHeight() const override { return static_cast<int>(kCanvasHeight); }
  void setFullScreen(bool) override {}

 private:
  std::shared_ptr<TerminalScreen> mScreen;
};

class TerminalInput : public InputBackend {
 public:
  explicit TerminalInput(std::shared_ptr<TerminalScreen> screen) : mScreen(std::move(screen)) {}
  void poll(std::vector<InputEvent>& events) override { mScreen->readKeys(events); }

 private:
  std::shared_ptr<TerminalScreen> mScreen;
};

Backends makeTerminalBackends() {
  auto screen = TerminalScreen::open();
  if (!screen) return {};  // the engine fills in the headless backends
  return {std::make_unique<TerminalRenderer>(screen), std::make_unique<HeadlessAudio>(),
          std::make_unique<TerminalInput>(screen)};
}

}  // namespace

void registerTerminalBackends() {
  registerBackends("terminal", makeTerminalBackends);
}

}  // namespace tl::engine
