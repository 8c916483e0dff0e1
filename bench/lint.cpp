// The cost of one of the content checker's automatic runs on the shipped resources, three ways:
// on a game built afresh for it (StoryPlayer::Play: a temporary data folder, the tables and events
// read, the game built, then all of it forgotten, as the checker played every run before), on the
// checker's game built once and restarted before the run (StoryGame::Play), and the same run's
// story steps alone (StoryGame::Play timed from the end of the restart, when the game stands as a
// fresh build's first frame leaves it, to the run's end). Runs cycle through the worlds, seeds and
// genes on and off alike in each benchmark; the repetitions of the three take turns. Prints the
// restarted run over its steps alone (target
// <= 2) and the fresh run over the restarted one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "story/StoryPlayer.h"

#include "MedianCollector.h"

namespace {

constexpr int32_t kWorlds[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};

// The i-th run: every world in turn, seeds 1–20, with genes and without, quiet as the checker's.
tl::StoryOptions runOptions(int64_t i) {
  tl::StoryOptions options;
  options.mWorld = kWorlds[i % std::size(kWorlds)];
  options.mSeed = static_cast<uint64_t>(1 + (i / 2) % 20);
  options.mAllGenes = i % 2 == 0;
  options.mAuto = true;
  options.mStatus = false;
  options.mResources = TL_RESOURCES_DIR;
  return options;
}

void BM_FreshGameRun(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) {
    std::ostringstream quiet;
    std::istringstream noInput;
    benchmark::DoNotOptimize(tl::StoryPlayer::Play(runOptions(i++), quiet, noInput, quiet));
  }
}
BENCHMARK(BM_FreshGameRun)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_RestartedGameRun(benchmark::State& state) {
  tl::StoryGame game(TL_RESOURCES_DIR);
  int64_t i = 0;
  for (auto _ : state) {
    std::ostringstream quiet;
    std::istringstream noInput;
    benchmark::DoNotOptimize(game.Play(runOptions(i++), quiet, noInput, quiet));
  }
}
BENCHMARK(BM_RestartedGameRun)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_StoryStepsAlone(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  tl::StoryGame game(TL_RESOURCES_DIR);
  int64_t i = 0;
  for (auto _ : state) {
    std::ostringstream quiet;
    std::istringstream noInput;
    Clock::time_point ready;
    benchmark::DoNotOptimize(
        game.Play(runOptions(i++), quiet, noInput, quiet, [&ready] { ready = Clock::now(); }));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - ready).count());
  }
}
BENCHMARK(BM_StoryStepsAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.25)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  // The machine is shared: the repetitions of the three take turns (each game is built at the
  // start of its repetition, outside the timing of the restarted runs' and of the steps').
  std::map<std::string, double> times = tl::bench::runInterleaved(argc, argv);
  const double fresh = times["BM_FreshGameRun"];
  const double restarted = times["BM_RestartedGameRun"];
  const double steps = times["BM_StoryStepsAlone"];
  if (restarted > 0 && steps > 0)
    std::printf("\nrestarted-game run / its story steps alone (medians): %.2f (target <= 2)\n",
                restarted / steps);
  if (fresh > 0 && restarted > 0)
    std::printf("fresh-game run (before) / restarted-game run (now) (medians): %.2f\n",
                fresh / restarted);
  return 0;
}
