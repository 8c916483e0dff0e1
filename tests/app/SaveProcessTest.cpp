// The save of the real taleloom process under the two faults a player's machine brings: the
// process killed at any moment (the next start loads the save before or after the kill, never a
// fresh start, never without a backup), and a disk that fills up while the save is written (the
// save before stays as it was and loads, and the log says why).
//
// The kill test runs TL_KILLS kills (15 unless set); for a long run by hand:
//   TL_KILLS=300 build/tests/tests_app --gtest_filter='SaveProcess.*Kill*'
// TL_KILL_SEED repeats the moments of an earlier run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Saved {
  std::string mSave;
  std::string mBackup;
  static Saved of(const fs::path& data) {
    const fs::path folder = data / "Resources/SaveFiles/Normal";
    return {readAll(folder / "PlayerData.bytes"), readAll(folder / "PlayerData.bak.bytes")};
  }
  bool operator==(const Saved&) const = default;
};

std::vector<std::string> taleloomArgs(const fs::path& data, const std::vector<std::string>& more) {
  std::vector<std::string> args = {TALELOOM_BIN, "--ui", "none", "--data-dir", data.string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Starts taleloom with its output thrown away (or, with `output`, its stderr into that pipe end);
// `limitBytes` >= 0 limits the size of every file it writes, a write beyond failing with EFBIG.
pid_t spawnTaleloom(const std::vector<std::string>& args, int output = -1,
                    long long limitBytes = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(output >= 0 ? output : null, STDERR_FILENO);
  if (limitBytes >= 0) {
    // Ignored, the signal of a write beyond the limit leaves the write to fail (and stays ignored
    // across exec).
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Under the sanitizers: fontconfig keeps its caches to the end of the process.
  ::setenv("LSAN_OPTIONS", "suppressions=" TL_TEST_DIR "/../window/lsan.supp", 1);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execve(argv[0], argv.data(), environ);
  ::_exit(127);
}

// Its exit status, -signal when a signal ended it.
int waitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Runs taleloom to its end: its exit status and its stderr (the log).
std::pair<int, std::string> runTaleloom(const std::vector<std::string>& args,
                                        long long limitBytes = -1) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {-1, "no pipe"};
  const pid_t pid = spawnTaleloom(args, pipeEnds[1], limitBytes);
  ::close(pipeEnds[1]);
  std::string log;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    log.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeEnds[0]);
  return {waitFor(pid), log};
}

fs::path writeScript(const fs::path& folder, const std::string& name, const std::string& text) {
  const fs::path file = folder / name;
  std::ofstream(file) << text;
  return file;
}

// From a first start: the terms accepted and one setting changed, so there is a save and a
// backup of the player's.
void firstStart(const fs::path& folder, const fs::path& data) {
  const fs::path script = writeScript(folder, "first.script",
                                      "wait 0.1\nclick PrivacyUI/Btn_Sure\nwait 4\n"
                                      "click MainUI/Btn_OtherP\nclick MainUI/Btn_Setting\n"
                                      "click SetUI/Panel/Btn_Music\nwait 6\nkey Home\n");
  const auto [status, log] = runTaleloom(taleloomArgs(data, {"--script", script.string()}));
  ASSERT_EQ(status, 0) << log;
}

// At the settings, the music switched and saved `times` times, each more than five seconds apart.
fs::path toggleScript(const fs::path& folder, int times) {
  std::string text = "wait 4.1\nclick MainUI/Btn_OtherP\nclick MainUI/Btn_Setting\n";
  for (int i = 0; i < times; ++i) text += "click SetUI/Panel/Btn_Music\nwait 6\nkey Home\n";
  return writeScript(folder, "toggle" + std::to_string(times) + ".script", text);
}

// A start that loads the save and quits; its log.
std::string checkStart(const fs::path& data) {
  const auto [status, log] = runTaleloom(taleloomArgs(data, {"--frames", "3"}));
  EXPECT_EQ(status, 0) << log;
  return log;
}

ino_t inodeOf(const fs::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

bool has(const std::string& log, std::string_view text) {
  return log.find(text) != std::string::npos;
}

TEST(SaveProcess, AKillAtAnyMomentLeavesTheSaveBeforeOrAfterItAndItsBackup) {
  const fs::path folder = tl::engine::testing::freshFolder("kill_test");
  const fs::path data = folder / "data";
  firstStart(folder, data);
  // Every save a start can leave: the switch has two states, and a start that switches it once
  // leaves one of them as the save and the other as the backup.
  std::set<std::string> goodSaves;
  const std::vector<std::string> once =
      taleloomArgs(data, {"--script", toggleScript(folder, 1).string()});
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(runTaleloom(once).first, 0);
    goodSaves.insert(Saved::of(data).mSave);
    goodSaves.insert(Saved::of(data).mBackup);
  }
  ASSERT_EQ(goodSaves.size(), 2u);

  // A start that saves 30 times, and how long it takes to its end.
  const std::vector<std::string> args =
      taleloomArgs(data, {"--script", toggleScript(folder, 30).string()});
  const Clock::time_point begun = Clock::now();
  ASSERT_EQ(runTaleloom(args).first, 0);
  const auto runTime = Clock::now() - begun;
  EXPECT_TRUE(goodSaves.contains(Saved::of(data).mSave));

  const char* kills = std::getenv("TL_KILLS");
  const int count = kills ? std::atoi(kills) : 15;
  const char* seedText = std::getenv("TL_KILL_SEED");
  const unsigned seed = seedText ? unsigned(std::atol(seedText)) : std::random_device{}();
  std::mt19937 random(seed);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(runTime * 11 / 10);
  std::uniform_int_distribution<long long> moment(0, span.count());

  int previous = 0, next = 0, fromBackup = 0, failures = 0;
  for (int kill = 0; kill < count; ++kill) {
    const fs::path saveFile = data / "Resources/SaveFiles/Normal/PlayerData.bytes";
    const ino_t inodeBefore = inodeOf(saveFile);
    const pid_t pid = spawnTaleloom(args);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    waitFor(pid);
    const Saved after = Saved::of(data);
    // Every save written puts a new file in place.
    const bool replaced = inodeOf(saveFile) != inodeBefore;

    const std::string log = checkStart(data);
    const bool loaded = !has(log, "未找到文件") && !has(log, "无法读取") && !has(log, "已损坏");
    const bool good = goodSaves.contains(after.mSave) && goodSaves.contains(after.mBackup);
    if (!loaded || !good) ++failures;
    EXPECT_TRUE(loaded) << "kill " << kill << " (seed " << seed << ")\n" << log;
    EXPECT_TRUE(good) << "kill " << kill << " (seed " << seed << "): a save or backup of "
                      << after.mSave.size() << " / " << after.mBackup.size() << " bytes";
    (replaced ? next : previous) += 1;
    fromBackup += has(log, "已读取备份");
  }
  std::cout << "kills " << count << ", the save before the start " << previous
            << ", a save written by the killed start " << next << ", loaded from the backup "
            << fromBackup << ", failures " << failures << " (seed " << seed << ")\n";
  EXPECT_EQ(failures, 0);
  fs::remove_all(folder);
}

TEST(SaveProcess, ADiskThatFillsUpMidSaveLeavesThePreviousSaveAsItWas) {
  const fs::path folder = tl::engine::testing::freshFolder("full_disk_test");
  const fs::path data = folder / "data";
  firstStart(folder, data);
  const Saved before = Saved::of(data);
  ASSERT_FALSE(before.mSave.empty());
  ASSERT_FALSE(before.mBackup.empty());
  const fs::path script = toggleScript(folder, 1);
  fs::remove(data / "logs/taleloom.log");  // the log is written to the same limit

  // No byte fits, a part of the save fits, all but its last byte fits.
  const long long size = static_cast<long long>(before.mSave.size());
  for (const long long limit : {0LL, size / 2, size - 1}) {
    SCOPED_TRACE(limit);
    const auto [status, log] =
        runTaleloom(taleloomArgs(data, {"--script", script.string()}), limit);
    EXPECT_EQ(status, 0) << log;
    EXPECT_TRUE(has(log, "SaveDataMgr.DoSave 存档写入失败")) << log;
    EXPECT_TRUE(has(log, "File too large")) << log;
    EXPECT_TRUE(Saved::of(data) == before) << "the save or its backup changed";
    EXPECT_FALSE(fs::exists(data / "Resources/SaveFiles/Normal/PlayerData.bytes.tmp"));
    fs::remove_all(data / "logs");
  }
  // The save before loads as it is (no word of the loading), and without the limit the quit
  // writes again.
  fs::remove(data / "Resources/SaveFiles/Normal/PlayerData.bak.bytes");
  const std::string log = checkStart(data);
  EXPECT_FALSE(has(log, "SaveDataMgr.doLoad")) << log;
  EXPECT_FALSE(has(log, "存档写入失败")) << log;
  EXPECT_TRUE(Saved::of(data) == (Saved{before.mSave, before.mSave}));
  fs::remove_all(folder);
}

}  // namespace
