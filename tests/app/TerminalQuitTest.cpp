// The terminal front end of the taleloom program in a pseudo-terminal of its own, ended by the
// signals a closed terminal or a shutdown sends: the game quits the way the player quits (the quit
// save keeps what was done) and the terminal is given back in the state the game found it in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPollMs = 50;
// How long a start or a quit may take before the test gives up waiting (a hung game, not a
// measure of speed: a start under the sanitizers takes a few seconds).
constexpr int kPatienceMs = 60'000;

// The game on the terminal front end, its stdin and stdout a new pseudo-terminal; stderr goes to a
// file, so a sanitizer report can be shown.
class TerminalGame {
 public:
  TerminalGame(const fs::path& data, const fs::path& errors) {
    mMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (mMaster < 0 || grantpt(mMaster) != 0 || unlockpt(mMaster) != 0) return;
    const std::string slaveName = ptsname(mMaster);
    winsize size = {};
    size.ws_row = 40;
    size.ws_col = 100;
    ioctl(mMaster, TIOCSWINSZ, &size);
    // Kept open here too, so the settings can be read after the game has gone.
    mSlave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    mPid = fork();
    if (mPid == 0) {
      // Only the game's own ends stay open, so closing the master here hangs the terminal up.
      close(mMaster);
      close(mSlave);
      setsid();  // the pseudo-terminal becomes the game's controlling terminal
      const int tty = open(slaveName.c_str(), O_RDWR);
      const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (tty < 0 || err < 0) _exit(126);
      ioctl(tty, TIOCSCTTY, 0);
      dup2(tty, STDIN_FILENO);
      dup2(tty, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      setenv("TERM", "xterm", 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("LSAN_OPTIONS", "suppressions=" TL_TEST_DIR "/../window/lsan.supp", 1);
      execl(TALELOOM_BIN, TALELOOM_BIN, "--ui", "terminal", "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TerminalGame() {
    if (mPid > 0 && !mStatus) {
      kill(mPid, SIGKILL);
      waitpid(mPid, nullptr, 0);
    }
    closeMaster();
    if (mSlave >= 0) close(mSlave);
  }
  TerminalGame(const TerminalGame&) = delete;
  TerminalGame& operator=(const TerminalGame&) = delete;

  bool started() const { return mMaster >= 0 && mSlave >= 0 && mPid > 0; }

  // Reads what the game draws until it has drawn text; false when it did not in time.
  bool waitForText(const std::string& text) {
    for (int waited = 0; waited < kPatienceMs; waited += kPollMs) {
      drain();
      if (mScreen.find(text) != std::string::npos) return true;
      if (exited()) return false;
    }
    return false;
  }

  void type(const std::string& keys) const {
    if (write(mMaster, keys.data(), keys.size()) < 0) ADD_FAILURE() << "cannot type";
  }

  void signal(int number) const { kill(mPid, number); }

  // Closes the terminal's other end, as a closed terminal window does.
  void hangUp() { closeMaster(); }

  // The exit status once the game has ended (reading what it still draws meanwhile); none when it
  // went on, or when a signal ended it.
  std::optional<int> waitForExit() {
    for (int waited = 0; waited < kPatienceMs; waited += kPollMs) {
      drain();
      if (exited()) break;
    }
    if (!mStatus || !WIFEXITED(*mStatus)) return std::nullopt;
    return WEXITSTATUS(*mStatus);
  }

  termios settings() const {
    termios t = {};
    tcgetattr(mSlave, &t);
    return t;
  }

  // What was drawn since the last call.
  std::string takeScreen() { return std::exchange(mScreen, {}); }

 private:
  void drain() {
    if (mMaster < 0) {
      usleep(kPollMs * 1000);
      return;
    }
    pollfd p = {mMaster, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0 || !(p.revents & POLLIN)) return;
    char buffer[4096];
    const ssize_t n = read(mMaster, buffer, sizeof buffer);
    if (n > 0) mScreen.append(buffer, static_cast<size_t>(n));
  }

  bool exited() {
    if (mStatus) return true;
    int status = 0;
    if (waitpid(mPid, &status, WNOHANG) == mPid) mStatus = status;
    return mStatus.has_value();
  }

  void closeMaster() {
    if (mMaster >= 0) close(mMaster);
    mMaster = -1;
  }

  int mMaster = -1;
  int mSlave = -1;
  pid_t mPid = -1;
  std::optional<int> mStatus;
  std::string mScreen;
};

std::string textOf(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The privacy terms are accepted (a change the quit save must keep), then the terminal goes away
// in one of the ways it does; the next start skips the terms.
TEST(TerminalQuit, ASignalOrAClosedTerminalQuitsWithTheQuitSaveAndGivesTheTerminalBack) {
  struct Case {
    const char* what;
    int signal;   // sent to the game; 0: the terminal is closed instead
    bool closed;  // the terminal is gone afterwards, so its settings are not read
  };
  const std::vector<Case> cases = {
      {"SIGTERM", SIGTERM, false},
      {"SIGHUP", SIGHUP, false},
      {"the terminal closed", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = tl::engine::testing::freshFolder("terminal_quit");
    const fs::path data = dir / "data", errors = dir / "stderr.txt";
    const fs::path save = data / "Resources/SaveFiles/Normal/PlayerData.bytes";
    {
      TerminalGame game(data, errors);
      ASSERT_TRUE(game.started());
      const termios before = game.settings();
      ASSERT_TRUE(before.c_lflag & ICANON) << "a new terminal reads lines";
      ASSERT_TRUE(game.waitForText("同意并进入")) << game.takeScreen() << textOf(errors);
      EXPECT_FALSE(game.settings().c_lflag & (ICANON | ECHO)) << "the game reads keys raw";
      game.type("4");  // [4] 同意并进入
      ASSERT_TRUE(game.waitForText("正在加载")) << game.takeScreen();
      ASSERT_FALSE(fs::exists(save)) << "nothing is saved before the quit";

      if (c.closed)
        game.hangUp();
      else
        game.signal(c.signal);
      EXPECT_EQ(game.waitForExit(), std::optional<int>(0)) << textOf(errors);
      if (!c.closed) {
        const termios after = game.settings();
        EXPECT_EQ(after.c_lflag, before.c_lflag) << "line mode and echo are back";
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
      }
    }
    const std::string log = textOf(data / "logs/taleloom.log");
    EXPECT_NE(log.find("程序强制退出 存档后"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(save)) << log;

    TerminalGame again(data, dir / "stderr-again.txt");
    ASSERT_TRUE(again.started());
    ASSERT_TRUE(again.waitForText("正在加载")) << again.takeScreen();
    EXPECT_EQ(again.takeScreen().find("同意并进入"), std::string::npos)
        << "the accepted terms were kept";
    again.signal(SIGTERM);
    EXPECT_EQ(again.waitForExit(), std::optional<int>(0));
  }
}

}  // namespace
