// Loading a table file through the registry, against reading the same bytes from a warm page
// cache into one buffer (open, read into memory that is not cleared first). Prints both, their
// ratio, and the memory the loaded rows hold next to the file's bytes (counted by replacing the
// global allocator), and beside them the time of only finding every value with the table reader
// (the floor of any decoder over it). As an anchor, the same rows as a JSON text, parsed by
// nlohmann::json and by simdjson (each value visited once), against the same raw read of the JSON
// text.
//
// Targets: loading at most 4 times the raw read; the loaded table holding at most 2 times the
// file's bytes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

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

struct Row {
  int id;
  std::string name;
  int type;
  float weight;
  std::vector<int> prices;
  bool save;
  std::string icon;
  int16_t level;
  std::vector<std::vector<int>> groups;
  std::string describe;
};

std::vector<Row> makeRows() {
  tl::engine::SeededRandom rnd(7);
  std::vector<Row> rows(kRows);
  for (int i = 0; i < kRows; ++i) {
    Row& r = rows[i];
    r.id = 100000 + i;
    r.name = "物品" + std::to_string(i);
    r.type = rnd.range(0, 8);
    r.weight = rnd.value01() * 10;
    r.prices.resize(rnd.range(1, 5));
    for (int& p : r.prices) p = rnd.range(1000, 2000000);
    r.save = rnd.range(0, 2) == 1;
    r.icon = "Goods/icon_" + std::to_string(i % 300);
    r.level = static_cast<int16_t>(rnd.range(0, 100));
    r.groups.resize(rnd.range(0, 3));
    for (auto& g : r.groups) g = {rnd.range(0, 50), rnd.range(0, 50)};
    r.describe = i % 4 == 0 ? "null" : "一段不长的描述文字";
  }
  return rows;
}

// Ten columns of mixed types, strings and int arrays among them, as content tables have.
void writeTable(const fs::path& file, const std::vector<Row>& rows) {
  const std::pair<const char*, const char*> heads[] = {
      {"int", "id"},         {"string", "name"},    {"int", "type"},    {"float", "weight"},
      {"int[]", "prices"},   {"bool", "save"},      {"string", "icon"}, {"short", "level"},
      {"int[][]", "groups"}, {"string", "describe"}};
  tl::BinaryWriter w;
  w.writeInt(1);
  w.writeString(kPage);
  w.writeInt(kRows);
  w.writeInt(10);
  for (const auto& [type, name] : heads) {
    w.writeString(type);
    w.writeString(name);
  }
  for (const Row& r : rows) {
    w.writeInt(r.id);
    w.writeString(r.name);
    w.writeInt(r.type);
    w.writeFloat(r.weight);
    w.writeInt(static_cast<int32_t>(r.prices.size()));
    for (int p : r.prices) w.writeInt(p);
    w.writeBool(r.save);
    w.writeString(r.icon);
    w.writeShort(r.level);
    w.writeInt(static_cast<int32_t>(r.groups.size()));
    for (const auto& g : r.groups) {
      w.writeInt(static_cast<int32_t>(g.size()));
      for (int v : g) w.writeInt(v);
    }
    w.writeString(r.describe);
  }
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(w.bytes().data(), w.bytes().size());
}

// The same rows as an array of JSON objects.
void writeJson(const fs::path& file, const std::vector<Row>& rows) {
  nlohmann::json all = nlohmann::json::array();
  for (const Row& r : rows) {
    all.push_back({{"id", r.id},
                   {"name", r.name},
                   {"type", r.type},
                   {"weight", r.weight},
                   {"prices", r.prices},
                   {"save", r.save},
                   {"icon", r.icon},
                   {"level", r.level},
                   {"groups", r.groups},
                   {"describe", r.describe}});
  }
  std::ofstream(file, std::ios::binary) << all.dump();
}

// The raw read: the file's bytes into memory that is not cleared first.
struct RawBytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
};

RawBytes rawRead(const fs::path& file) {
  RawBytes out;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    // simdjson reads up to its padding past the end.
    out.data = std::make_unique_for_overwrite<char[]>(st.st_size + simdjson::SIMDJSON_PADDING);
    size_t got = 0;
    while (got < static_cast<size_t>(st.st_size)) {
      const ssize_t n = ::read(fd, out.data.get() + got, st.st_size - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    out.size = got;
  }
  ::close(fd);
  return out;
}

struct Fixture {
  fs::path root;
  fs::path file;
  fs::path json;
  Fixture() {
    root = fs::temp_directory_path() / ("tl_bench_tables_" + std::to_string(getpid()));
    file = root / "Config/Excel/Bench.bytes";
    json = root / "Bench.json";
    const std::vector<Row> rows = makeRows();
    writeTable(file, rows);
    writeJson(json, rows);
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
    RawBytes bytes = rawRead(file);
    benchmark::DoNotOptimize(bytes.data.get());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RawReadJson(benchmark::State& state) {
  const fs::path& file = fixture().json;
  for (auto _ : state) {
    RawBytes bytes = rawRead(file);
    benchmark::DoNotOptimize(bytes.data.get());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawReadJson)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_JsonNlohmann(benchmark::State& state) {
  const fs::path& file = fixture().json;
  size_t rows = 0;
  for (auto _ : state) {
    RawBytes bytes = rawRead(file);
    const nlohmann::json all =
        nlohmann::json::parse(bytes.data.get(), bytes.data.get() + bytes.size);
    rows = all.size();
    benchmark::DoNotOptimize(&all);
  }
  if (rows != kRows) state.SkipWithError("the JSON rows did not parse");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_JsonNlohmann)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// simdjson's document is a tape over the text; every value is visited once, as a loader would.
void BM_JsonSimdjson(benchmark::State& state) {
  const fs::path& file = fixture().json;
  simdjson::dom::parser parser;
  size_t rows = 0;
  for (auto _ : state) {
    RawBytes bytes = rawRead(file);
    simdjson::dom::element doc;
    if (parser.parse(bytes.data.get(), bytes.size, false).get(doc)) {
      state.SkipWithError("simdjson could not parse the rows");
      break;
    }
    int64_t sum = 0;
    rows = 0;
    for (simdjson::dom::object row : doc.get_array()) {
      for (auto field : row) {
        const simdjson::dom::element v = field.value;
        if (v.is_array()) {
          for (simdjson::dom::element e : v.get_array()) {
            if (e.is_array()) {
              for (simdjson::dom::element x : e.get_array()) sum += int64_t(x);
            } else {
              sum += int64_t(e);
            }
          }
        } else if (v.is_string()) {
          sum += static_cast<int64_t>(std::string_view(v).size());
        } else if (v.is_bool()) {
          sum += bool(v);
        } else if (v.is_int64()) {
          sum += int64_t(v);
        } else {
          sum += static_cast<int64_t>(double(v));
        }
      }
      ++rows;
    }
    benchmark::DoNotOptimize(sum);
  }
  if (rows != kRows) state.SkipWithError("the JSON rows did not parse");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_JsonSimdjson)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The least any decoder of these rows must do: find every value of every row, reading each
// length and count as the registry's reader does, and keep nothing. Its distance to the raw read
// is the floor of the load's ratio.
void BM_WalkFields(benchmark::State& state) {
  const fs::path& file = fixture().file;
  for (auto _ : state) {
    RawBytes bytes = rawRead(file);
    tl::BinaryReader r(bytes.data.get(), bytes.size);
    r.readInt();
    r.readStringView();
    const int32_t rows = r.readInt();
    const int32_t columns = r.readInt();
    for (int32_t c = 0; c < 2 * columns; ++c) r.readStringView();
    int64_t sum = 0;
    for (int32_t i = 0; i < rows; ++i) {
      sum += r.readInt();
      sum += static_cast<int64_t>(r.readStringView().size());
      sum += r.readInt();
      sum += static_cast<int64_t>(r.readFloat());
      const int32_t prices = r.readCount(4);
      r.skip(4 * size_t(std::max(prices, 0)));
      sum += r.readBool();
      sum += static_cast<int64_t>(r.readStringView().size());
      sum += r.readShort();
      const int32_t groups = r.readCount(4);
      for (int32_t g = 0; g < groups; ++g) r.skip(4 * size_t(std::max(r.readCount(4), 0)));
      sum += static_cast<int64_t>(r.readStringView().size());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WalkFields)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

}  // namespace

int main(int argc, char** argv) {
  // Large buffers from the heap, kept after freeing: otherwise every iteration of both benchmarks
  // pays for fresh pages from the kernel, whose cost swings with glibc's adaptive mmap threshold.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  std::map<std::string, double> t = tl::bench::runInterleaved(argc, argv);

  // Memory: what the loaded registry holds, over an empty one.
  tl::ExcelTools::reset();
  const long long before = gLiveBytes.load();
  {
    tl::engine::ScopedLogSink quiet(gQuiet);
    tl::ExcelTools::ReadAllExcelDatas();
  }
  const long long held = gLiveBytes.load() - before;
  const double fileBytes = static_cast<double>(fs::file_size(fixture().file));

  const double raw = t["BM_RawRead"];
  const double load = t["BM_LoadRegistry"];
  const double rawJson = t["BM_RawReadJson"];
  std::printf("\nrows: %d, file: %.0f bytes (%.1f bytes per row), as JSON: %.0f bytes\n", kRows,
              fileBytes, fileBytes / kRows, static_cast<double>(fs::file_size(fixture().json)));
  if (raw > 0 && load > 0)
    std::printf("load / raw read (medians): %.2f (target <= 4)\n", load / raw);
  if (raw > 0 && t["BM_WalkFields"] > 0)
    std::printf("finding every value alone / raw read: %.2f (the floor of any decoder)\n",
                t["BM_WalkFields"] / raw);
  for (const char* json : {"BM_JsonNlohmann", "BM_JsonSimdjson"}) {
    if (t[json] > 0 && load > 0 && rawJson > 0)
      std::printf("%s: %.2f times the load, %.2f times the raw read of its text\n", json + 3,
                  t[json] / load, t[json] / rawJson);
  }
  std::printf("held by the loaded table: %.1f bytes per row, %.2f times the file's (target <= 2)\n",
              static_cast<double>(held) / kRows, static_cast<double>(held) / fileBytes);
  return 0;
}
