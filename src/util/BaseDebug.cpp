/*
 * Sends messages to the engine's log, subject to the switch of the current BaseDebug, and prints
 * call stacks. Constructing an object makes it current and remembers the one before; destroying
 * the current one puts that one back.
 */
#include "util/BaseDebug.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace tl {

namespace {

BaseDebug* gCurrent = nullptr;

// Without any BaseDebug logging counts as on, so messages written before the first one exists
// still get through.
bool enabled() {
  return gCurrent == nullptr || gCurrent->isDebug;
}

}  // namespace

BaseDebug::BaseDebug() : mPrevious(gCurrent) {
  gCurrent = this;
}

BaseDebug::~BaseDebug() {
  if (gCurrent == this) gCurrent = mPrevious;
}

BaseDebug* BaseDebug::current() {
  return gCurrent;
}

void BaseDebug::println(std::string_view message) {
  if (enabled()) engine::log(engine::LogLevel::Info, message);
}

void BaseDebug::printWarning(std::string_view message) {
  if (enabled()) engine::log(engine::LogLevel::Warning, message);
}

void BaseDebug::printError(std::string_view message) {
  if (!enabled()) return;
  engine::log(engine::LogLevel::Error, message);
  if (gCurrent) gCurrent->onError(std::string(message));
}

void BaseDebug::printError(const std::vector<std::string>& messages) {
  // Stricter than the single-text overload: without a current object nothing is written. The texts
  // "a" and "b" become "a b ", trailing blank included.
  if (!gCurrent || !gCurrent->isDebug || !gCurrent->hasOverlay()) return;
  std::string line;
  for (const std::string& m : messages) line += m + " ";
  engine::log(engine::LogLevel::Error, line);
  gCurrent->onError(line);
}

std::string BaseDebug::GetStack() {
  // Holds at most 64 frames; the outer callers of a deeper stack are left out.
  void* frames[64];
  const int n = backtrace(frames, 64);
  // backtrace_symbols returns one allocated block that also holds the strings, so a single free
  // releases everything. If it returns null, each frame is written as "?".
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
  std::string out;
  // Frame 0 is this function itself.
  for (int i = 1; i < n; ++i) {
    out += symbols ? symbols.get()[i] : "?";
    out += '\n';
  }
  return out;
}

}  // namespace tl
