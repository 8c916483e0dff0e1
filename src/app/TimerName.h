// Timer names. All but DEFAULT belong to the action framework.
#pragma once

#include <string_view>

namespace tl {

// Gives timers fixed names as compile-time constants, in the string_view form that the name
// lookups of TimerMgr take. The code that adds a timer and the code that later removes it must use
// the same spelling, or the lookup misses.
struct TimerName {
  static constexpr std::string_view DEFAULT = "Default";
  static constexpr std::string_view SafeCup = "SafeCup";
  static constexpr std::string_view BrokeRun = "BrokeRun";
  static constexpr std::string_view WeaponBuilding = "WeaponBuilding";
  static constexpr std::string_view SLOW_BUF = "SLOW_BUF";
  static constexpr std::string_view INVINCIBLE_AND_POWER = "INVINCIBLE_AND_POWER";
  static constexpr std::string_view COMBO_COUNT = "COMBO_COUNT";
  static constexpr std::string_view DELAY_CRATE_ENEMY = "DELAY_CRATE_ENEMY";
  static constexpr std::string_view BallBeCrashDelayOpenDamage = "BallBeCrashDelayOpenDamage";
};

}  // namespace tl
