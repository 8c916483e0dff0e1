// What the achievement list and the announcement share: the reward parts of an achievement
// (achievement points, gold and one other parameter), the completed share of a world's
// achievements, the order of a tab's rows and the progress as it is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tl::engine {
class Image;
class Node;
class Text;
}  // namespace tl::engine

namespace tl {

class AchievementData;

// The reward of one achievement as it is shown. A part without a value is hidden.
struct RewardParts {
  std::optional<std::string> mPoints;  // "成就点数+N"
  std::optional<std::string> mGold;    // the gold amount
  std::optional<std::string> mOther;   // the amount of the one other parameter
  int32_t mOtherParam = 0;             // its global parameter; the last such one wins

  static RewardParts Of(AchievementData& data);
};

// The reward drawn into the parts under root: "Coin" with its text "Coin/Num", "Ach", and
// "Pice" (the other parameter's icon) with its text "Pice/Num".
void ShowRewardParts(engine::Node& root, const RewardParts& parts, engine::Text* coin,
                     engine::Text* ach, engine::Text* pice, engine::Image* piceIcon);

// The completed share of total in whole percent, truncated; 100 when there are none.
int32_t CompletedPercent(int32_t completed, int32_t total);
// The completed share of every achievement of the world, as a tab shows it ("25%").
std::string WorldPercentText(int32_t worldID);

// A tab's rows: by "achType" ascending, the unfinished ones first, each group keeping that order.
std::vector<AchievementData*> ShownOrder(std::vector<AchievementData*> list);
// The reordering walk as first described for the list: sorted by "achType", then for each
// position p and each later q the two are swapped whenever the one now at p is completed. It
// does bring the unfinished ones first, but turns the completed ones around ([1 done, 2 done]
// becomes [2, 1]), so the list uses ShownOrder; this stays to show the difference.
std::vector<AchievementData*> SwapWalkOrder(std::vector<AchievementData*> list);

// The progress as shown: at most the target. The bar's fraction is full for a target of 0.
struct ShownProgress {
  int32_t mCur = 0;
  int32_t mEnd = 0;
  float mFraction = 0;
  std::string text() const;

  static ShownProgress Of(int32_t cur, int32_t end);
};

}  // namespace tl
