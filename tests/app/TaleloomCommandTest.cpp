#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The program's command line. Under the sanitizers the leak checker is pointed at the
// suppressions of the window tests: fontconfig keeps its caches to the end of the process.
std::string taleloomCommand(const std::string& arguments,
                            const std::string& program = TALELOOM_BIN) {
  return "LSAN_OPTIONS=suppressions=" TL_TEST_DIR "/../window/lsan.supp " + program + " " +
         arguments;
}

// Runs the taleloom program on a front end (headless unless told, whatever display the machine
// has); its exit status.
int runTaleloom(const std::string& arguments, const std::string& ui = "none",
                const std::string& program = TALELOOM_BIN) {
  const std::string command =
      taleloomCommand("--ui " + ui + " " + arguments, program) + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The data folder's log from byte `from` on (runs on one data folder append to it).
std::string logOf(const fs::path& data, std::streamoff from = 0) {
  std::ifstream log(data / "logs/taleloom.log");
  log.seekg(from);
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

// A log line: its time stamp (seconds since the program started), its level and its message.
struct LogLine {
  double stamp = 0;
  std::string level;
  std::string message;
};

// The lines of a log; a line not in the form "[  0.012345] [level] message" fails the test.
std::vector<LogLine> logLines(const std::string& log) {
  static const std::regex form(R"(^\[ *([0-9]+\.[0-9]{6})\] \[(info|warning|error)\] (.*)$)");
  std::vector<LogLine> parsed;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, form))
      parsed.push_back({std::stod(m[1]), m[2], m[3]});
    else
      ADD_FAILURE() << "not a stamped log line: " << line;
  }
  return parsed;
}

// The error lines of a log.
std::vector<std::string> unexpectedErrors(const std::string& log) {
  std::vector<std::string> errors;
  for (const LogLine& line : logLines(log))
    if (line.level == "error") errors.push_back(line.message);
  return errors;
}

TEST(Taleloom, RunsHeadlessForSomeFramesAndQuitsThroughTheNormalQuitPath) {
  const fs::path data = tl::engine::testing::freshFolder("taleloom_data");
  ASSERT_EQ(runTaleloom("--frames 100 --data-dir " + data.string()), 0);
  const std::string log = logOf(data);
  EXPECT_NE(log.find("程序强制退出 存档前"), std::string::npos) << log;
  EXPECT_NE(log.find("程序强制退出 存档后"), std::string::npos);
  // The shipped tables load without a complaint, and the quit writes the first save.
  EXPECT_TRUE(fs::exists(data / "Resources/SaveFiles/Normal/PlayerData.bytes"));
  EXPECT_EQ(unexpectedErrors(log), std::vector<std::string>{}) << log;
}

// Every line carries a monotonic time stamp, and the first frame drawn is logged once.
TEST(Taleloom, LogLinesAreStampedAndTheFirstFrameIsLoggedOnce) {
  const fs::path data = tl::engine::testing::freshFolder("taleloom_stamps");
  ASSERT_EQ(runTaleloom("--frames 5 --data-dir " + data.string()), 0);
  const std::vector<LogLine> lines = logLines(logOf(data));
  ASSERT_FALSE(lines.empty());
  int firstFrames = 0;
  double previous = 0;
  for (const LogLine& line : lines) {
    EXPECT_GE(line.stamp, previous) << line.message;
    previous = line.stamp;
    if (line.message.starts_with("taleloom: first frame drawn ")) {
      ++firstFrames;
      EXPECT_TRUE(line.message.ends_with(" ms after the start (--ui none)")) << line.message;
    }
  }
  EXPECT_EQ(firstFrames, 1);
}

// The window front end is a module found beside the program (or installed in ../lib/taleloom);
// a copy of the program in a folder of its own shows what happens without it.
TEST(Taleloom, WithoutAWorkingWindowModuleOnlyTheWindowFrontEndsAreRefused) {
  const fs::path dir = tl::engine::testing::freshFolder("taleloom_no_window");
  const fs::path program = dir / "taleloom";
  std::error_code ec;
  fs::create_hard_link(TALELOOM_BIN, program, ec);
  if (ec) fs::copy_file(TALELOOM_BIN, program);
  const std::string resources = " --resources " + std::string(TL_RESOURCES_DIR);
  struct Case {
    const char* what;
    const char* module;  // the bytes of taleloom-window.so beside the copy; null: no such file
    const char* ui;
    int status;
    const char* logged;  // in the log's error lines
  };
  const Case cases[] = {
      {"missing", nullptr, "window-offscreen", 1, "taleloom: the window front end "},
      {"missing", nullptr, "window", 1, " is missing; --ui terminal and --ui none do without it"},
      {"not a module", "not a shared object", "window-offscreen", 1,
       "taleloom: the window front end cannot be loaded: "},
      {"missing", nullptr, "none", 0, nullptr},
      {"not a module", "not a shared object", "none", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", --ui " + c.ui);
    fs::remove(dir / "taleloom-window.so");
    if (c.module) std::ofstream(dir / "taleloom-window.so") << c.module;
    const fs::path data = dir / "data";
    fs::remove_all(data);
    EXPECT_EQ(runTaleloom("--frames 3" + resources + " --data-dir " + data.string(), c.ui,
                          program.string()),
              c.status);
    const std::vector<std::string> errors = unexpectedErrors(logOf(data));
    if (c.logged) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    } else {
      EXPECT_EQ(errors, std::vector<std::string>{});
      EXPECT_TRUE(fs::exists(data / "Resources/SaveFiles/Normal/PlayerData.bytes"));
    }
  }
}

// Only a window front end loads SDL and the libraries it brings (the dynamic loader's report of
// the files it mapped tells).
TEST(Taleloom, OnlyAWindowFrontEndLoadsSdl) {
  const fs::path dir = tl::engine::testing::freshFolder("taleloom_libraries");
  const std::string data = " --data-dir " + (dir / "data").string();
  struct Case {
    std::string arguments;
    bool loadsSdl;
  };
  const Case cases[] = {
      {"--ui none --frames 3" + data, false},
      {"--ui window-offscreen --frames 3" + data, true},
      {"story --world 1000 --auto --seed 1", false},
      {"lint --runs 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path report = dir / "ld";
    fs::remove_all(report);
    fs::create_directories(report);
    const std::string command = "LD_DEBUG=files LD_DEBUG_OUTPUT=" + (report / "files").string() +
                                " " + taleloomCommand(c.arguments) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    bool sdl = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(report)) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        sdl = sdl || line.find("file=libSDL2-2.0.so") != std::string::npos;
    }
    EXPECT_EQ(sdl, c.loadsSdl);
  }
}

TEST(Taleloom, OnTheTestPackAStartWritesASaveOnQuitAndTheNextStartLoadsIt) {
  const fs::path data = tl::engine::testing::freshFolder("taleloom_pack_data");
  const fs::path save = data / "Resources/SaveFiles/Normal/PlayerData.bytes";
  const std::string arguments =
      "--frames 10 --resources " + std::string(TL_PACK_RESOURCES) + " --data-dir " + data.string();

  ASSERT_EQ(runTaleloom(arguments), 0);
  const std::string first = logOf(data);
  EXPECT_NE(first.find("SaveDataMgr.doLoad 未找到文件"), std::string::npos) << first;
  ASSERT_TRUE(fs::exists(save)) << first;
  EXPECT_EQ(unexpectedErrors(first), std::vector<std::string>{}) << first;

  const auto firstSaveSize = fs::file_size(save);
  ASSERT_EQ(runTaleloom(arguments), 0);
  const std::string second = logOf(data, static_cast<std::streamoff>(first.size()));
  EXPECT_EQ(second.find("SaveDataMgr.doLoad"), std::string::npos) << "loaded as it is\n" << second;
  EXPECT_NE(second.find("程序强制退出 存档后"), std::string::npos) << second;
  EXPECT_EQ(unexpectedErrors(second), std::vector<std::string>{}) << second;
  // The quit of the second start kept the save it had loaded as the backup.
  EXPECT_EQ(fs::file_size(data / "Resources/SaveFiles/Normal/PlayerData.bak.bytes"), firstSaveSize);
}

TEST(Taleloom, ABadCommandLineIsRefusedWithStatusTwo) {
  const fs::path dir = tl::engine::testing::freshFolder("taleloom_bad_script");
  std::ofstream(dir / "bad.script") << "open Gallery/Gallery\nclik Gallery/Panel\n";
  const std::vector<std::string> bad = {"--frames 0",
                                        "--frames many",
                                        "--ui sdl",
                                        "--unknown",
                                        "--resources /no/such/folder",
                                        "--script /no/such/file",
                                        "--script " + (dir / "bad.script").string()};
  for (const std::string& arguments : bad) EXPECT_EQ(runTaleloom(arguments), 2) << arguments;
  EXPECT_EQ(runTaleloom("--help"), 0);
}

// A script photographs the gallery off-screen (no display needed) and stops at a failing line.
TEST(Taleloom, AScriptTakesPicturesOffScreenAndFailsWithItsLineNumber) {
  const fs::path dir = tl::engine::testing::freshFolder("taleloom_script");
  const fs::path picture = dir / "gallery.png";
  std::ofstream(dir / "shot.script") << "open Gallery/Gallery\n"
                                        "expect-text Gallery/Panel/Title 控件一览\n"
                                        "shot "
                                     << picture.string() << "\n";
  std::ofstream(dir / "fail.script") << "open Gallery/Gallery\n\nclick Gallery/Panel/Nope\n";
  const std::string common = " --ui window-offscreen --data-dir " + (dir / "data").string();

  ASSERT_EQ(runTaleloom("--script " + (dir / "shot.script").string() + " --data-dir " +
                            (dir / "data").string(),
                        "window-offscreen"),
            0);
  ASSERT_TRUE(fs::exists(picture));
  std::ifstream png(picture, std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1a\n");

  const std::string failing =
      taleloomCommand("--script " + (dir / "fail.script").string() + common) + " 2>&1 >/dev/null";
  FILE* out = popen(failing.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, out)) text += buffer;
  const int status = pclose(out);
  EXPECT_EQ(WEXITSTATUS(status), 1) << text;
  EXPECT_NE(text.find("line 3: no node \"Gallery/Panel/Nope\""), std::string::npos) << text;
}

TEST(Taleloom, AScriptPlaysTheSameWayEveryTime) {
  // The set-up's random spread of the points, twice: a script's draws come from one seed.
  const fs::path dir = tl::engine::testing::freshFolder("taleloom_script_seed");
  std::vector<std::string> pictures;
  for (int start = 0; start < 2; ++start) {
    const fs::path picture = dir / ("points" + std::to_string(start) + ".png");
    const fs::path script = dir / "points.script";
    std::ofstream(script)
        << "wait 0.1\nclick PrivacyUI/Btn_Sure\nwait 4\n"
           "click MainUI/Btn_OtherP\nclick MainUI/Btn_Start\nwait 0.5\n"
           "click ChooseWorldUI/Worlds/List/View/Content/WorldItem_1000/Btn_Choose\n"
           "wait 0.5\nclick SetAttributeUI/Btn_RandPoint\nwait 0.2\nshot "
        << picture.string() << "\n";
    ASSERT_EQ(runTaleloom("--script " + script.string() + " --data-dir " +
                              (dir / ("data" + std::to_string(start))).string(),
                          "window-offscreen"),
              0);
    std::ifstream png(picture, std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(pictures[0].empty());
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the two starts spread the points differently";
}

}  // namespace
