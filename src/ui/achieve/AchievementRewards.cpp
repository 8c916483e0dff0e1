/*
 * Turns achievement data into what the list and the announcement draw. RewardParts::Of sorts the
 * rewards into three optional texts, and ShowRewardParts writes them into the nodes, hiding a part
 * whose text is absent. The remaining functions are calculations for the list: percentages, row
 * order and capped progress. They keep no state between calls.
 */
#include "ui/achieve/AchievementRewards.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "data/AchievementData.h"
#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "data/RowCells.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/CustomParam.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"

namespace tl {

namespace {

// Shows the part with the text, or hides it when there is no value.
void showPart(engine::Node* part, engine::Text* text, const std::optional<std::string>& value) {
  // The old text stays in a hidden part; it is replaced before the part is seen again, since
  // showing needs a value.
  if (part) part->setActive(value.has_value());
  if (text && value) text->setText(*value);
}

// The currency mark's sprite, for a reward parameter whose icon the content lacks.
constexpr std::string_view kMarkSprite = "Atlas/Style/Style|Dot";

// The icon of the other parameter; without a picture in the content, the currency mark in its
// colour and the parameter named beside it ("Pice/Label", where the template has one).
void showOtherIcon(engine::Image& icon, int32_t param) {
  DataImages::SetExParamI(icon, param);
  const bool pictured = icon.spriteInfo().has_value();
  // Stays empty when the icon has a picture, so the label written below is also cleared of an
  // earlier parameter's name.
  std::string name;
  if (pictured) {
    icon.setColor({1, 1, 1, 1});
  } else {
    icon.setSprite(std::string(kMarkSprite));
    icon.setColor(DataImages::CurrencyMark(param));
    if (const CustomParam* row = GlobalData::Ins().GetGlobalCustomParam(param))
      name = rowcells::stringOr(row->mData, "nickname");
  }
  if (engine::Node* label = icon.node().find("Label"))
    if (auto* text = label->getComponent<engine::Text>()) text->setText(name);
}

void sortByType(std::vector<AchievementData*>& list) {
  // Stable, so achievements of the same type keep the order they came in.
  std::ranges::stable_sort(list, {}, [](const AchievementData* a) { return a->typeInt(); });
}

}  // namespace

RewardParts RewardParts::Of(AchievementData& data) {
  RewardParts parts;
  for (const auto& [param, amount] : data.GetRewData()) {
    if (param == AchievementData::AchPointID) {
      parts.mPoints = fmt::format("成就点数+{}", amount);
    } else if (param == GlobalData::GoldID) {
      parts.mGold = fmt::format("{}", amount);
    } else {
      // Amount and parameter are overwritten together, so with several such rewards the icon still
      // belongs to the amount shown.
      parts.mOther = fmt::format("{}", amount);
      parts.mOtherParam = param;
    }
  }
  return parts;
}

void ShowRewardParts(engine::Node& root, const RewardParts& parts, engine::Text* coin,
                     engine::Text* ach, engine::Text* pice, engine::Image* piceIcon) {
  // mOtherParam means something only when mOther is set, so the icon is left alone otherwise.
  if (piceIcon && parts.mOther) showOtherIcon(*piceIcon, parts.mOtherParam);
  showPart(root.find("Coin"), coin, parts.mGold);
  // The points text is a part of its own, so its own node is switched; the gold and the other
  // parameter switch the node that holds icon and number.
  showPart(ach ? &ach->node() : nullptr, ach, parts.mPoints);
  showPart(piceIcon ? &piceIcon->node() : nullptr, pice, parts.mOther);
}

int32_t CompletedPercent(int32_t completed, int32_t total) {
  if (total <= 0) return 100;
  // Widened to 64 bits before multiplying, as completed * 100 could overflow 32 bits. 2 of 3 gives
  // 200 / 3 = 66.
  return static_cast<int32_t>(int64_t{completed} * 100 / total);
}

std::string WorldPercentText(int32_t worldID) {
  int32_t total = 0, completed = 0;
  for (const AchievementData& data : GlobalData::Ins().GetAchMgr().mAchievementDatas) {
    // Entries without table data count neither as completed nor towards the total.
    if (!data.GetData() || data.worldID() != worldID) continue;
    ++total;
    if (data.mIsEnd) ++completed;
  }
  return fmt::format("{}%", CompletedPercent(completed, total));
}

std::vector<AchievementData*> ShownOrder(std::vector<AchievementData*> list) {
  sortByType(list);
  // Stable as well, so the type order survives in both groups: types 1 done, 2 open, 3 done, 4
  // open become 2, 4, 1, 3.
  std::ranges::stable_partition(list, [](const AchievementData* a) { return !a->mIsEnd; });
  return list;
}

std::vector<AchievementData*> SwapWalkOrder(std::vector<AchievementData*> list) {
  sortByType(list);
  // With 1 done, 2 done, 3 open: p = 0 swaps twice, giving 2, 1, 3 and then 3, 1, 2; p = 1 swaps
  // once more, giving 3, 2, 1.
  for (size_t p = 0; p < list.size(); ++p)
    for (size_t q = p + 1; q < list.size(); ++q)
      if (list[p]->mIsEnd) std::swap(list[p], list[q]);
  return list;
}

std::string ShownProgress::text() const {
  return fmt::format("{}/{}", mCur, mEnd);
}

ShownProgress ShownProgress::Of(int32_t cur, int32_t end) {
  ShownProgress shown;
  shown.mEnd = end;
  shown.mCur = std::min(cur, end);
  // The test also avoids dividing by zero; 3 of 4 gives 0.75.
  shown.mFraction = end > 0 ? static_cast<float>(shown.mCur) / static_cast<float>(end) : 1.0f;
  return shown;
}

}  // namespace tl
