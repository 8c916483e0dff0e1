// A headless start of the game as a process (taleloom --ui none, three frames, a fresh data
// folder, the build's resources) against a small program that only reads the resource files such
// a start opens (start_reader.cpp). Each time is the CPU time (user and system) the child process
// took, as wait4 reports it: the game's frames wait for the frame rate and its quit save for the
// disk, and neither is work of the start. A start with the window front end drawing off-screen is
// measured beside them, as the headless start was when it loaded the window's libraries too, and
// the reader linked with libcurl (which the game's services use), for what loading curl and the
// libraries it brings costs a process. Prints the ratio of the medians (target: at most 1.5),
// curl's cost, and the shared libraries each process loaded (counted from the dynamic loader's
// LD_DEBUG=files report).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "MedianCollector.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Child {
  double cpuSeconds = 0;
  double wallSeconds = 0;
};

// Runs the program to its end with its output thrown away, under environ plus `extraEnv`.
Child run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp(extraEnv.size());
  for (size_t i = 0; i < extraEnv.size(); ++i) envp[i] = const_cast<char*>(extraEnv[i].c_str());
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (failed || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_start: %s did not run to a normal end\n", args[0].c_str());
    std::exit(1);
  }
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

fs::path scratch() {
  return fs::temp_directory_path() / ("tl_bench_start_" + std::to_string(::getpid()));
}

// The game's command line: a first start (a fresh data folder) with the front end, three frames.
std::vector<std::string> gameStart(const std::string& ui, const fs::path& data) {
  return {TL_TALELOOM_BIN, "--ui",           ui,           "--frames",   "3",
          "--resources",   TL_RESOURCES_DIR, "--data-dir", data.string()};
}

// Runs the command once per iteration (each with the data folder `fresh` removed first, when
// given), timed by the child's CPU time; the mean wall time goes beside it.
void timeRuns(benchmark::State& state, const std::vector<std::string>& command,
              const fs::path& fresh = {}) {
  double wall = 0;
  for (auto _ : state) {
    if (!fresh.empty()) fs::remove_all(fresh);
    const Child child = run(command);
    state.SetIterationTime(child.cpuSeconds);
    wall += child.wallSeconds;
  }
  if (!fresh.empty()) fs::remove_all(fresh);
  state.counters["wall_ms"] = benchmark::Counter(wall * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ReadResources(benchmark::State& state) {
  timeRuns(state, {TL_START_READER_BIN, TL_RESOURCES_DIR});
}
void BM_ReadResourcesLinkedWithCurl(benchmark::State& state) {
  timeRuns(state, {TL_START_READER_CURL_BIN, TL_RESOURCES_DIR});
}
void BM_HeadlessStart(benchmark::State& state) {
  timeRuns(state, gameStart("none", scratch() / "data"), scratch() / "data");
}
void BM_OffscreenWindowStart(benchmark::State& state) {
  timeRuns(state, gameStart("window-offscreen", scratch() / "data"), scratch() / "data");
}

// Each repetition spawns the process ten times.
void processRuns(benchmark::internal::Benchmark* b) {
  b->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10)
      ->Repetitions(9)
      ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_ReadResources)->Apply(processRuns);
BENCHMARK(BM_ReadResourcesLinkedWithCurl)->Apply(processRuns);
BENCHMARK(BM_HeadlessStart)->Apply(processRuns);
BENCHMARK(BM_OffscreenWindowStart)->Apply(processRuns);

// The shared libraries the process loaded, as the dynamic loader reports them (itself aside).
int sharedLibraries(const std::vector<std::string>& args) {
  const fs::path report = scratch() / "ld-debug";
  fs::remove_all(report);
  fs::create_directories(report);
  run(args, {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (report / "files").string()});
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(report)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.find("generating link map") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  // The machine's load drifts: the repetitions of the four take turns.
  std::map<std::string, double> times = tl::bench::runInterleaved(argc, argv);

  const double read = times["BM_ReadResources"];
  const double curl = times["BM_ReadResourcesLinkedWithCurl"];
  const double headless = times["BM_HeadlessStart"];
  const double window = times["BM_OffscreenWindowStart"];
  if (read > 0 && headless > 0)
    std::printf(
        "\nheadless start / reading its resource files (CPU, medians): %.2f (target <= 1.5)\n",
        headless / read);
  if (read > 0 && curl > 0)
    std::printf("libcurl and its libraries cost a process (CPU, medians): %.2f ms\n", curl - read);
  if (headless > 0 && window > 0)
    std::printf("off-screen window start / headless start (CPU, medians): %.2f\n",
                window / headless);
  const int readerLibraries = sharedLibraries({TL_START_READER_BIN, TL_RESOURCES_DIR});
  const int curlLibraries = sharedLibraries({TL_START_READER_CURL_BIN, TL_RESOURCES_DIR});
  const int headlessLibraries = sharedLibraries(gameStart("none", scratch() / "data-none"));
  const int windowLibraries =
      sharedLibraries(gameStart("window-offscreen", scratch() / "data-window"));
  std::printf(
      "shared libraries loaded: reader %d (linked with libcurl %d), headless start %d, "
      "off-screen window start %d\n",
      readerLibraries, curlLibraries, headlessLibraries, windowLibraries);
  fs::remove_all(scratch());
  return 0;
}
