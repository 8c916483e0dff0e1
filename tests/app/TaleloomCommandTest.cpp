#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs the taleloom program; its exit status.
int runTaleloom(const std::string& arguments) {
  const std::string command = std::string(TALELOOM_BIN) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Taleloom, RunsHeadlessForSomeFramesAndQuitsThroughTheNormalQuitPath) {
  const fs::path data = tl::engine::testing::freshFolder("taleloom_data");
  ASSERT_EQ(runTaleloom("--frames 100 --data-dir " + data.string()), 0);
  std::ifstream log(data / "logs/taleloom.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("程序强制退出 存档前"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("程序强制退出 存档后"), std::string::npos);
  EXPECT_EQ(text.str().find("[error]"), std::string::npos) << text.str();
}

TEST(Taleloom, ABadCommandLineIsRefusedWithStatusTwo) {
  for (const std::string arguments :
       {"--frames 0", "--frames many", "--ui sdl", "--unknown", "--resources /no/such/folder"})
    EXPECT_EQ(runTaleloom(arguments), 2) << arguments;
  EXPECT_EQ(runTaleloom("--help"), 0);
}

}  // namespace
