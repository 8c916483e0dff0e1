// The log sink: where information, warning and error lines end up. The standard sink writes to
// stderr and, once a data folder is known, to a log file in it; tests install a MemoryLogSink to
// read what was logged.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tl::engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view message) = 0;
};

// stderr, plus an optional log file (appended to, one line per entry, flushed per entry). Each
// line starts with its time stamp, the seconds since the program started (secondsSinceStart),
// then the level: "[  0.012345] [info] message".
class StandardLogSink : public LogSink {
 public:
  StandardLogSink() = default;
  ~StandardLogSink() override;
  StandardLogSink(const StandardLogSink&) = delete;
  StandardLogSink& operator=(const StandardLogSink&) = delete;

  void write(LogLevel level, std::string_view message) override;
  // Opens (creating folders as needed) the file to copy lines to; false when it cannot be opened.
  bool openFile(const std::filesystem::path& file);
  // Whether lines go to stderr (on by default).
  void setEcho(bool echo) { mEcho = echo; }

 private:
  std::FILE* mFile = nullptr;
  bool mEcho = true;
};

// Keeps every entry in memory.
class MemoryLogSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };
  void write(LogLevel level, std::string_view message) override {
    mEntries.push_back({level, std::string(message)});
  }
  const std::vector<Entry>& entries() const { return mEntries; }
  // Whether any entry of the level contains the text.
  bool contains(std::string_view text, LogLevel level = LogLevel::Error) const;
  void clear() { mEntries.clear(); }
  // Keeps the first count entries only.
  void truncate(size_t count) {
    if (count < mEntries.size()) mEntries.resize(count);
  }

 private:
  std::vector<Entry> mEntries;
};

// Seconds on the monotonic clock since the program started: since the engine's code was set up,
// before main, once the system had loaded the program and its libraries.
double secondsSinceStart();

// The process's standard sink (the default one in use).
StandardLogSink& standardLogSink();
// The sink in use.
LogSink& logSink();
// Installs a sink (not owned; nullptr restores the standard sink). Returns the previous one.
LogSink* setLogSink(LogSink* sink);
// Writes one entry to the sink in use.
void log(LogLevel level, std::string_view message);

// Installs a sink for the lifetime of a scope.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(LogSink& sink) : mPrevious(setLogSink(&sink)) {}
  ~ScopedLogSink() { setLogSink(mPrevious); }
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  LogSink* mPrevious;
};

}  // namespace tl::engine
