// A save's file steps against the least a crash-safe replacement of the same bytes costs: the
// bytes written to a temporary file, flushed, renamed over the file and the folder flushed. The
// save reads the save on disk (the game checks it before keeping it as the backup), writes and
// flushes the new bytes, gives the replaced save the backup's name and flushes the folder once.
// The steps of writing the backup again from memory (two files flushed, the folder twice) are
// measured beside them. Prints the save's median over the single replacement's (target: at most
// 1.3). The files go to a folder below TL_BENCH_DIR (the system's temporary folder unless set),
// which should be on the disk the game's data folder is on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "save/SaveFiles.h"

#include "MedianCollector.h"

namespace {

namespace fs = std::filesystem;
using tl::SaveFiles;

// About the size of a player's save after the first start.
constexpr size_t kSaveBytes = 4352;

struct Folder {
  fs::path path;
  std::vector<char> bytes;
  Folder() : bytes(kSaveBytes) {
    const char* base = std::getenv("TL_BENCH_DIR");
    path = fs::path(base ? base : fs::temp_directory_path().string()) /
           ("tl_bench_save_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 % 251);
  }
  ~Folder() { fs::remove_all(path); }
};

Folder& folder() {
  static Folder f;
  return f;
}

void check(bool ok, const char* what) {
  if (!ok) {
    std::perror(what);
    std::exit(1);
  }
}

// One write of the bytes, one flush, one rename, one flush of the folder.
void BM_OneReplacement(benchmark::State& state) {
  const Folder& f = folder();
  const fs::path file = f.path / "Single.bytes";
  const fs::path temporary = f.path / "Single.bytes.tmp";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0, "open");
    check(SaveFiles::writeAllBytes(fd, f.bytes.data(), f.bytes.size()), "write");
    check(::fsync(fd) == 0, "fsync");
    check(::close(fd) == 0, "close");
    check(::rename(temporary.c_str(), file.c_str()) == 0, "rename");
    const int dir = ::open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(dir >= 0 && ::fsync(dir) == 0, "fsync folder");
    ::close(dir);
  }
}

// The save: the save on disk read, the new bytes put in place, the replaced save kept as the
// backup.
void BM_Save(benchmark::State& state) {
  const Folder& f = folder();
  const fs::path save = f.path / "PlayerData.bytes";
  std::string error, backupError;
  SaveFiles::FileStamp written;  // kept from save to save, as the game's manager does
  check(SaveFiles::replaceFile(save, f.bytes, SaveFiles::writeAllBytes, error), "first save");
  for (auto _ : state) {
    const std::optional<std::vector<char>> previous = SaveFiles::readFile(save);
    check(previous.has_value(), "read");
    check(SaveFiles::replaceKeepingBackup(save, f.bytes, *previous, SaveFiles::writeAllBytes,
                                          SaveFiles::linkFile, written, error, backupError) &&
              backupError.empty(),
          "save");
  }
}

// The backup written again from the bytes read, then the new save: two files and the folder
// flushed twice each.
void BM_SaveWritingTheBackup(benchmark::State& state) {
  const Folder& f = folder();
  const fs::path save = f.path / "Written.bytes";
  std::string error;
  check(SaveFiles::replaceFile(save, f.bytes, SaveFiles::writeAllBytes, error), "first save");
  for (auto _ : state) {
    const std::optional<std::vector<char>> previous = SaveFiles::readFile(save);
    check(previous.has_value(), "read");
    check(SaveFiles::replaceFile(SaveFiles::backupPath(save), *previous, SaveFiles::writeAllBytes,
                                 error),
          "backup");
    check(SaveFiles::replaceFile(save, f.bytes, SaveFiles::writeAllBytes, error), "save");
  }
}

// Each repetition runs for a quarter of a second at least (interleaving would cut it to a few
// iterations).
BENCHMARK(BM_OneReplacement)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Save)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveWritingTheBackup)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // The disk's speed drifts on a shared machine: the repetitions of the three take turns.
  std::map<std::string, double> times = tl::bench::runInterleaved(argc, argv);

  const double single = times["BM_OneReplacement"];
  const double save = times["BM_Save"];
  const double written = times["BM_SaveWritingTheBackup"];
  std::printf("\nsave bytes: %zu\n", kSaveBytes);
  if (single > 0 && save > 0)
    std::printf(
        "save / one write + fsync + rename + folder fsync (medians): %.2f (target <= 1.3)\n",
        save / single);
  if (single > 0 && written > 0)
    std::printf("backup written again / one write + fsync + rename + folder fsync: %.2f\n",
                written / single);
  return 0;
}
