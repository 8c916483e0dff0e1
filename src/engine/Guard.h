// Runs one callback at a callback boundary (a component hook, a click listener): an exception it
// throws is logged with what was being done and goes no further, so the caller carries on with
// the next callback.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace tl::engine {

// `describe` is only called when the callback throws; it names the callback for the log line.
// Returns false when the callback threw.
template <class Callback, class Describe>
bool runGuarded(Callback&& callback, Describe&& describe) {
  try {
    std::forward<Callback>(callback)();
    return true;
  } catch (const std::exception& e) {
    log(LogLevel::Error, std::string(describe()) + " threw: " + e.what());
  } catch (...) {
    log(LogLevel::Error, std::string(describe()) + " threw a non-standard exception");
  }
  return false;
}

}  // namespace tl::engine
