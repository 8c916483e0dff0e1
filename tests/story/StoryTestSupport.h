// Helpers of the text-front tests: a story run on the test pack, and the taleloom program run
// with its output captured.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "story/StoryPlayer.h"

namespace tl::testing {

// The pack's story world: 2902 asks 大路 / 山路 / 发呆; the mountain (ConditionEvt 2970) needs a
// Body (1007) of 20, else the hero falls (life set to 0) and dies.
inline constexpr int32_t kStoryWorld = 1004;

struct StoryRunResult {
  StoryOutcome outcome;
  std::string text;
};

inline StoryRunResult playStory(StoryOptions options, const std::string& input = {}) {
  if (options.mWorld == 0) options.mWorld = kStoryWorld;
  if (options.mResources.empty()) options.mResources = TL_PACK_RESOURCES;
  std::ostringstream out;
  std::ostringstream diag;
  std::istringstream in(input);
  StoryOutcome outcome = StoryPlayer::Play(options, out, in, diag);
  return {std::move(outcome), out.str()};
}

// Whether the parts appear in the text in this order.
inline bool inOrder(std::string_view text, std::initializer_list<std::string_view> parts) {
  size_t at = 0;
  for (const std::string_view part : parts) {
    at = text.find(part, at);
    if (at == std::string_view::npos) return false;
    at += part.size();
  }
  return true;
}

struct CommandResult {
  int status = -1;
  std::string out;  // standard output, and standard error too when asked
};

// Runs taleloom with the arguments. Under the sanitizers the leak checker takes the window
// tests' suppressions: fontconfig keeps its caches to the end of the process.
inline CommandResult runTaleloom(const std::string& arguments, bool withErrors = false) {
  const std::string command = "LSAN_OPTIONS=suppressions=" TL_TEST_DIR "/../window/lsan.supp " +
                              std::string(TALELOOM_BIN) + " " + arguments +
                              (withErrors ? " 2>&1" : " 2>/dev/null") + " </dev/null";
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tl::testing
