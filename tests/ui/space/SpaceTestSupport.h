// Helpers of the personal space tests: the game on the test pack at the main menu with gems and
// goods given before its first frame, the scene paths of the space, gem composing and the top
// layer's currency panel, and what the player sees of the gems.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/AchievementData.h"
#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "rules/ValueTypes.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl::testing {

inline const std::string kSpace = kMiddle + "MySpaceUI/";
inline const std::string kSpaceEntries = kSpace + "GoodsList/View/Content/";
inline const std::string kCompose = kMiddle + "ComposeUI/";
inline const std::string kMoney = kTop + "Money/";

// White, green, blue, purple.
using Gems = std::array<int32_t, 4>;

inline void setGems(const Gems& gems) {
  for (size_t i = 0; i < gems.size(); ++i)
    GlobalData::Ins().SetExParamI(1000001 + static_cast<int32_t>(i), gems[i],
                                  SetValueTypeEnum::Set);
}

inline Gems liveGems() {
  GlobalData& data = GlobalData::Ins();
  return {data.GetExParamI(1000001), data.GetExParamI(1000002), data.GetExParamI(1000003),
          data.GetExParamI(1000004)};
}

// The pack's achievement for two gems composed; it pays white gems and takes green ones.
inline constexpr int32_t kComposeAchievement = 8;

// The game at the main menu with those gems; unless `withAchievement`, the pack's compose
// achievement is done already and pays nothing more.
inline std::unique_ptr<GameDriver> menuWithGems(const Gems& gems, bool withAchievement = false) {
  return atMainMenu({}, [&] {
    setGems(gems);
    if (!withAchievement)
      GlobalData::Ins().GetAchMgr().GetAchievement(kComposeAchievement)->mIsEnd = true;
  });
}

// The personal space opened from the main menu, then its compose button.
inline void openCompose(GameDriver& game) {
  game.click(kMain + "Btn_MySpace");
  game.step();
  game.click(kSpace + "Btn_Creat");
  game.step();
}

// How often the analytics client was asked to send the name.
inline int sentEvent(GameDriver& game, std::string_view name) {
  int count = 0;
  const std::string line = "打点事件名称：" + std::string(name);
  for (const auto& entry : game.log().entries()) count += entry.message == line;
  return count;
}

inline int clicksHeard(GameDriver& game) {
  int n = 0;
  for (const std::string& sound : game.audio().soundsPlayed()) n += sound == "Audio/eff/Click";
  return n;
}

}  // namespace tl::testing
