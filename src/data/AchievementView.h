// AchievementView: what shows the announcement of a completed achievement, as the game data asks
// for it through the window port ("AchievementUI/AchieveUnlockUI"). The announcement window is
// one.
#pragma once

namespace tl {

class AchievementData;

class AchievementView {
 public:
  virtual ~AchievementView() = default;
  // Shows the achievement with its rewards.
  virtual void Show(AchievementData& data) = 0;
};

}  // namespace tl
