// Helpers of the game-data tests: a journal of the broadcasts sent on chosen ids.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "pack/PackFixture.h"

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

// Parameters of the pack that the goods tests read and write.
inline constexpr int32_t kGold = 1000000;
inline constexpr int32_t kGem1 = 1000001;
inline constexpr int32_t kGem2 = 1000002;
inline constexpr int32_t kGem3 = 1000003;
inline constexpr int32_t kAttack = 1012;
inline constexpr int32_t kSurvive = 1014;

// The pack's game data with hero 1 as the current hero.
class CurrentHeroTest : public PackFixture {
 protected:
  void SetUp() override {
    PackFixture::SetUp();
    global().SetCurHero(1);
  }
  GoodsSystem& goodsSys() { return global().GetGoodsSys(); }
  HeroData& hero() { return *global().GetCurHero(); }
};

}  // namespace tl::testing
