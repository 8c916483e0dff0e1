/*
 * Sends each entry to the installed sink, or to the standard one while gSink is null. The standard
 * sink stamps a line once, then writes it to stderr and to its file, whichever are in use. Both
 * the stamp's starting time and the standard sink are function-local statics, so logging works
 * even while other static objects are being made.
 */
#include "engine/Log.h"

#include <chrono>

namespace tl::engine {

namespace {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

LogSink* gSink = nullptr;

std::chrono::steady_clock::time_point programStart() {
  static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}
// Read while the program's static objects are made, so the clock starts before main.
[[maybe_unused]] const auto kProgramStarted = programStart();

}  // namespace

StandardLogSink::~StandardLogSink() {
  if (mFile) std::fclose(mFile);
}

double secondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart()).count();
}

void StandardLogSink::write(LogLevel level, std::string_view message) {
  // Passed as the precision of %.*s, since a string_view need not end in a zero byte.
  const int len = static_cast<int>(message.size());
  const double stamp = secondsSinceStart();
  if (mEcho)
    std::fprintf(stderr, "[%10.6f] [%s] %.*s\n", stamp, levelName(level), len, message.data());
  if (mFile) {
    std::fprintf(mFile, "[%10.6f] [%s] %.*s\n", stamp, levelName(level), len, message.data());
    std::fflush(mFile);
  }
}

bool StandardLogSink::openFile(const std::filesystem::path& file) {
  // Keeps create_directories from throwing; a folder that could not be made shows up as a failed
  // fopen.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Opened before the old file is closed, so a failure leaves the current log in use.
  std::FILE* f = std::fopen(file.c_str(), "ab");
  if (!f) return false;
  if (mFile) std::fclose(mFile);
  mFile = f;
  return true;
}

bool MemoryLogSink::contains(std::string_view text, LogLevel level) const {
  for (const Entry& e : mEntries)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

StandardLogSink& standardLogSink() {
  static StandardLogSink sink;
  return sink;
}

LogSink& logSink() {
  return gSink ? *gSink : standardLogSink();
}

LogSink* setLogSink(LogSink* sink) {
  // Taken from logSink(), so it is not null even when nothing was installed; passing it back later
  // restores the same target. Nested installs must be undone in reverse order, as ScopedLogSink
  // does by scope.
  LogSink* previous = &logSink();
  gSink = sink;
  return previous;
}

void log(LogLevel level, std::string_view message) {
  logSink().write(level, message);
}

}  // namespace tl::engine
