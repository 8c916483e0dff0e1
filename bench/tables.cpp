// Loading a table file through the registry, against reading the same bytes from a warm page
// cache into one buffer. Prints both, their ratio, and the memory the loaded rows hold per row
// next to the file's bytes per row (counted by replacing the global allocator).
//
// Targets: loading at most 10 times the raw read; rows holding at most 3 times their file bytes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "tables/ExcelTools.h"
#include "tables/FileContent.h"

#include "MedianCollector.h"

// ---- counting allocator ------------------------------------------------------------------------

namespace {
std::atomic<long long> gLiveBytes{0};
}

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  gLiveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void* operator new[](size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  if (!p) return;
  gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete[](void* p) noexcept {
  operator delete(p);
}
void operator delete(void* p, size_t) noexcept {
  operator delete(p);
}
void operator delete[](void* p, size_t) noexcept {
  operator delete(p);
}

// ---- the synthetic table -----------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 100'000;
const char* const kPage = "BenchPage";

// Ten columns of mixed types, strings and int arrays among them, as content tables have.
void writeTable(const fs::path& file) {
  const std::pair<const char*, const char*> heads[] = {
      {"int", "id"},         {"string", "name"},    {"int", "type"},    {"float", "weight"},
      {"int[]", "prices"},   {"bool", "save"},      {"string", "icon"}, {"short", "level"},
      {"int[][]", "groups"}, {"string", "describe"}};
  tl::engine::SeededRandom rnd(7);
  tl::BinaryWriter w;
  w.writeInt(1);
  w.writeString(kPage);
  w.writeInt(kRows);
  w.writeInt(10);
  for (const auto& [type, name] : heads) {
    w.writeString(type);
    w.writeString(name);
  }
  for (int i = 0; i < kRows; ++i) {
    w.writeInt(100000 + i);
    w.writeString("物品" + std::to_string(i));
    w.writeInt(rnd.range(0, 8));
    w.writeFloat(rnd.value01() * 10);
    const int prices = rnd.range(1, 5);
    w.writeInt(prices);
    for (int k = 0; k < prices; ++k) w.writeInt(rnd.range(1000, 2000000));
    w.writeBool(rnd.range(0, 2) == 1);
    w.writeString("Goods/icon_" + std::to_string(i % 300));
    w.writeShort(static_cast<int16_t>(rnd.range(0, 100)));
    const int groups = rnd.range(0, 3);
    w.writeInt(groups);
    for (int g = 0; g < groups; ++g) {
      w.writeInt(2);
      w.writeInt(rnd.range(0, 50));
      w.writeInt(rnd.range(0, 50));
    }
    w.writeString(i % 4 == 0 ? "null" : "一段不长的描述文字");
  }
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(w.bytes().data(), w.bytes().size());
}

struct Fixture {
  fs::path root;
  fs::path file;
  Fixture() {
    root = fs::temp_directory_path() / ("tl_bench_tables_" + std::to_string(getpid()));
    file = root / "Config/Excel/Bench.bytes";
    writeTable(file);
    tl::engine::resources().setRoot(root);
  }
  ~Fixture() { fs::remove_all(root); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The registry logs nothing for a good file; anything it does log is kept out of the figures.
tl::engine::MemoryLogSink gQuiet;

void BM_RawRead(benchmark::State& state) {
  const fs::path& file = fixture().file;
  for (auto _ : state) {
    auto bytes = tl::engine::readFileBytes(file);
    benchmark::DoNotOptimize(bytes->data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadRegistry(benchmark::State& state) {
  fixture();
  tl::engine::ScopedLogSink quiet(gQuiet);
  for (auto _ : state) {
    // Freeing the previous load is not part of loading.
    state.PauseTiming();
    tl::ExcelTools::reset();
    state.ResumeTiming();
    tl::ExcelTools::ReadAllExcelDatas();
    benchmark::DoNotOptimize(tl::ExcelTools::getPageData(kPage));
  }
  if (tl::ExcelTools::getPageData(kPage, true) == nullptr ||
      tl::ExcelTools::getPageData(kPage)->size() != kRows)
    state.SkipWithError("the table did not load");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadRegistry)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

using Collector = tl::bench::MedianCollector;

}  // namespace

int main(int argc, char** argv) {
  // Large buffers from the heap, kept after freeing: otherwise every iteration of both benchmarks
  // pays for fresh pages from the kernel, whose cost swings with glibc's adaptive mmap threshold.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  // Memory: what the loaded registry holds, over an empty one.
  tl::ExcelTools::reset();
  const long long before = gLiveBytes.load();
  {
    tl::engine::ScopedLogSink quiet(gQuiet);
    tl::ExcelTools::ReadAllExcelDatas();
  }
  const long long held = gLiveBytes.load() - before;
  const double fileBytes = static_cast<double>(fs::file_size(fixture().file));

  const double raw = collector.mTimes["BM_RawRead"];
  const double load = collector.mTimes["BM_LoadRegistry"];
  std::printf("\nrows: %d, file: %.0f bytes (%.1f bytes per row)\n", kRows, fileBytes,
              fileBytes / kRows);
  if (raw > 0 && load > 0)
    std::printf("load / raw read (medians): %.2f (target <= 10)\n", load / raw);
  std::printf("held by the loaded rows: %.1f bytes per row, %.2f times the file's (target <= 3)\n",
              static_cast<double>(held) / kRows, static_cast<double>(held) / fileBytes);
  return 0;
}
