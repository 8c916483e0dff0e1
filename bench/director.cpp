// The run director on synthetic worlds built in memory: the reset of a run (every event back
// into its dialog group, the world's events once more) with 100 000 events in one group against
// the same 100 000 events in ten groups, and a round draw (the world's events of a round, one of
// them picked and run, as the story moves on) in a world of 100 000 events against one of 100. Each
// round is listed by ten events in every world, so both draws choose among the same number. Prints
// both ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/WorldData.h"
#include "engine/Log.h"
#include "rules/EventMgr.h"
#include "rules/RulesClasses.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTypes.h"
#include "run/TxtDirector.h"
#include "tables/ExcelTools.h"
#include "tables/FileContent.h"
#include "tables/IOTools.h"

#include "MedianCollector.h"

namespace {

using tl::EventMgr;
using tl::TxtGameWorldEvt;

constexpr int kEventsPerRound = 10;
constexpr int32_t kNeverRound = 1000000000;
const std::string kPage = "TxtGameWorldEvt_Bench";

tl::engine::MemoryLogSink gQuiet;

// An event workbook of one world page: events 1..count in `groups` groups (consecutive ids
// share a group), event i listed at round (i - 1) / kEventsPerRound, unlimited repetitions.
std::vector<char> worldFile(int count, int groups) {
  const std::vector<std::string> types{"int", "int", "int", "int", "int[]", "int[][]", "string[]"};
  const std::vector<std::string> names{"id",         "liveRound",       "canDoTimes",
                                       "groupID",    "appearRoundList", "nextEvtsParam",
                                       "chooseNames"};
  tl::BinaryWriter w;
  w.writeInt(1);
  w.writeString(kPage);
  w.writeInt(count);
  w.writeInt(static_cast<int32_t>(types.size()));
  for (size_t c = 0; c < types.size(); ++c) {
    w.writeString(types[c]);
    w.writeString(names[c]);
  }
  const int perGroup = (count + groups - 1) / groups;
  for (int i = 1; i <= count; ++i) {
    const std::vector<tl::Value> row{
        int32_t{i}, int32_t{1}, int32_t{-1}, int32_t{(i - 1) / perGroup},
        std::vector<int32_t>{(i - 1) / kEventsPerRound},
        // A round gate never reached: a round draw follows.
        std::vector<std::vector<int32_t>>{{-1, kNeverRound, 1}}, std::vector<std::string>{}};
    for (size_t c = 0; c < types.size(); ++c) tl::FileContent::WriteUData(w, types[c], row[c]);
  }
  return w.takeBytes();
}

// The registry of one synthetic world, and a director running it.
struct World {
  EventMgr registry;
  tl::WorldData world;
  tl::TxtDirector director;

  World(int count, int groups) {
    tl::engine::ScopedLogSink quiet(gQuiet);
    tl::ExcelTools::reset();
    tl::registerRulesClasses();
    tl::FileContent file(std::string(EventMgr::EventExcelName), worldFile(count, groups));
    tl::ExcelTools::ReadExcelBytes(file);
    registry.Init();
    world.mWorldEvtName = kPage;
    director.mWorld = &world;
  }
  ~World() { tl::ExcelTools::reset(); }
};

// As in a run: the draws of the run dropped some events from their groups, then the reset.
void BM_Reset(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    for (auto& [id, group] : w.registry.mDialogEvtGroupDic) group.pop_back();
    w.director.reInit(true);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Reset)
    ->ArgNames({"events", "groups"})
    ->Args({100000, 10})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One round draw per iteration, the rounds taken in turn: the story moves on from an event
// whose only rule is a round gate not reached yet.
void BM_Draw(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World w(count, 1);
  const int rounds = count / kEventsPerRound;
  w.director.SetCurDialogEvt(&dynamic_cast<TxtGameWorldEvt&>(w.registry.GetEvt(1)));
  int round = 0;
  for (auto _ : state) {
    w.director.SetCurRound(tl::SetValueTypeEnum::Set, round);
    w.director.DoNext(nullptr);
    if (++round == rounds) round = 0;
  }
}
BENCHMARK(BM_Draw)
    ->ArgName("events")
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, double> times = tl::bench::runInterleaved(argc, argv);
  const auto ratio = [&](const char* subject, const char* base) {
    const double s = times[subject];
    const double b = times[base];
    return s > 0 && b > 0 ? s / b : 0.0;
  };
  std::printf(
      "\nreset, 100 000 events in one group / in ten groups (medians): %.2f (target <= 3)\n",
      ratio("BM_Reset/events:100000/groups:1", "BM_Reset/events:100000/groups:10"));
  std::printf("draw, 100 000 events / 100 events (medians): %.2f (target <= 2)\n",
              ratio("BM_Draw/events:100000", "BM_Draw/events:100"));
  return 0;
}
