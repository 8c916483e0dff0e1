// Helpers of the game-data tests: a journal of the broadcasts sent on chosen ids.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"

namespace tl::testing {

class BroadcastLog {
 public:
  // One broadcast: its id and its first argument as a number (none without arguments).
  using Sent = std::pair<int32_t, std::optional<float>>;

  explicit BroadcastLog(std::initializer_list<int32_t> ids) {
    for (const int32_t id : ids) {
      Singleton<BroadcastMgr>::Ins().add(static_cast<BroadcastEnum>(id),
                                         [this, id](const BoxList& args) {
                                           std::optional<float> first;
                                           if (!args.empty()) {
                                             if (const auto* i = std::get_if<int32_t>(&args[0]))
                                               first = float(*i);
                                             if (const auto* f = std::get_if<float>(&args[0]))
                                               first = *f;
                                           }
                                           mSent.emplace_back(id, first);
                                         });
    }
  }
  BroadcastLog(const BroadcastLog&) = delete;
  BroadcastLog& operator=(const BroadcastLog&) = delete;

  const std::vector<Sent>& sent() const { return mSent; }
  void clear() { mSent.clear(); }

 private:
  std::vector<Sent> mSent;
};

}  // namespace tl::testing
