/*
 * Keeps two things for the whole process, each made on first use: a log sink and a scratch folder.
 * Log lines reach the sink, and so the error count, only once quietLogs has installed it. The file
 * helpers take any path and end in fail when they cannot do their work. splitParts touches no
 * disk; it only cuts up the input in memory.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace tl::fuzz {

namespace fs = std::filesystem;

namespace {

class QuietSink : public engine::LogSink {
 public:
  void write(engine::LogLevel level, std::string_view message) override {
    // Counted before the echo is decided, so the count is the same with or without TL_FUZZ_LOG.
    if (level == engine::LogLevel::Error) ++mErrors;
    if (mEcho) engine::standardLogSink().write(level, message);
  }
  bool mEcho = false;
  int mErrors = 0;
};

QuietSink& quietSink() {
  static QuietSink sink;
  return sink;
}

void removeScratch() {
  std::error_code ec;
  fs::remove_all(scratchFolder(), ec);
}

}  // namespace

const fs::path& scratchFolder() {
  static const fs::path folder = [] {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("tl-fuzz-" + std::to_string(getpid()));
    emptyFolder(made);
    return made;
  }();
  // Registered after the folder's path is constructed: exit runs in reverse order, so
  // removeScratch still finds the path alive.
  static const bool registered = std::atexit(removeScratch) == 0;
  (void)registered;
  return folder;
}

void emptyFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (ec) fail("cannot make the folder " + folder.string() + ": " + ec.message());
}

void writeFile(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  out.close();
  if (!out) fail("cannot write " + file.string());
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) fail("cannot read " + file.string());
  return std::move(bytes).str();
}

void quietLogs() {
  QuietSink& sink = quietSink();
  sink.mEcho = std::getenv("TL_FUZZ_LOG") != nullptr;
  engine::setLogSink(&sink);
}

int takeErrorCount() {
  const int errors = quietSink().mErrors;
  quietSink().mErrors = 0;
  return errors;
}

void fail(std::string_view what) {
  std::fprintf(stderr, "fuzz target check failed: %.*s\n", static_cast<int>(what.size()),
               what.data());
  // Skips the atexit handlers, so the scratch folder stays behind after a failure.
  std::abort();
}

std::vector<Part> splitParts(const uint8_t* data, size_t size, bool paths) {
  constexpr size_t kMaxParts = 64;
  constexpr size_t kMaxFileName = 255;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<Part> parts;
  size_t start = 0;
  // "a\n1\fb" has 5 bytes: the first piece ends at 3, the second starts at 4 and ends at 5, and
  // start becomes 6, which ends the loop.
  while (start <= input.size() && parts.size() < kMaxParts) {
    const size_t end = std::min(input.find('\f', start), input.size());
    const std::string_view piece = input.substr(start, end - start);
    start = end + 1;
    const size_t eol = std::min(piece.find('\n'), piece.size());
    std::string name(piece.substr(0, eol));
    if (name.ends_with('\r')) name.pop_back();
    // Without a newline eol + 1 would lie past the end and substr would throw; clamped, the bytes
    // are empty.
    const std::string_view bytes = piece.substr(std::min(eol + 1, piece.size()));
    // The lengths are explicit because a NUL would otherwise end the literal.
    const std::string_view refused =
        paths ? std::string_view("\0", 1) : std::string_view("/\\\0", 3);
    // A name longer than the file system takes for one file cannot name a file of a folder.
    const bool tooLong = !paths && name.size() > kMaxFileName;
    if (name.empty() || name == "." || name == ".." || tooLong ||
        name.find_first_of(refused) != std::string::npos) {
      continue;
    }
    // The name is a copy, but the bytes point into data and live only as long as it does.
    parts.push_back({std::move(name), bytes});
  }
  return parts;
}

}  // namespace tl::fuzz
