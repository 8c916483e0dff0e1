#include "engine/Log.h"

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

}  // namespace

StandardLogSink::~StandardLogSink() {
  if (mFile) std::fclose(mFile);
}

void StandardLogSink::write(LogLevel level, std::string_view message) {
  const int len = static_cast<int>(message.size());
  if (mEcho) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), len, message.data());
  if (mFile) {
    std::fprintf(mFile, "[%s] %.*s\n", levelName(level), len, message.data());
    std::fflush(mFile);
  }
}

bool StandardLogSink::openFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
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
  LogSink* previous = &logSink();
  gSink = sink;
  return previous;
}

void log(LogLevel level, std::string_view message) {
  logSink().write(level, message);
}

}  // namespace tl::engine
