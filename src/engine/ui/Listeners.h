// The listeners of one event of a control (a click, a changed value), called in the order they
// were added, each guarded: one that throws is logged and the next one runs. Listeners added or
// removed by a listener take effect from the next call.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Guard.h"
#include "engine/Node.h"

namespace tl::engine {

template <class... Args>
class Listeners {
 public:
  void add(std::function<void(Args...)> listener) { mListeners.push_back(std::move(listener)); }
  void clear() { mListeners.clear(); }
  size_t count() const { return mListeners.size(); }

  // `event` names the event in the log line ("click" → "click listener 0 of Button on ...").
  void call(const Component& owner, const char* event, const Args&... args) const {
    const auto listeners = mListeners;
    for (size_t i = 0; i < listeners.size(); ++i)
      runGuarded([&] { listeners[i](args...); },
                 [&] {
                   return fmt::format("{} listener {} of {} on \"{}\"", event, i, owner.className(),
                                      owner.node().path());
                 });
  }

 private:
  std::vector<std::function<void(Args...)>> mListeners;
};

}  // namespace tl::engine
