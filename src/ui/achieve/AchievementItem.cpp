/*
 * Fills one list row from an achievement. Show finds the nodes on first need, then writes the
 * category, the texts, the capped progress, the reward parts and the completed look. A row is
 * shown again with other achievements, so whatever one call hides, greys or empties, a later call
 * can bring back.
 */
#include "ui/achieve/AchievementItem.h"

#include <string>

#include "data/AchievementData.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"
#include "ui/achieve/AchievementRewards.h"

namespace tl {

namespace {

// The categories of "achType" in words: growth of the team, the worlds, wealth.
const char* categoryName(int32_t category) {
  switch (category) {
    case 1:
      return "养成";
    case 2:
      return "历程";
    case 3:
      return "财富";
    default:
      return "";
  }
}

}  // namespace

void AchievementItem::findNodes() {
  // The flag is set before the lookups, so they run once whether onCreate or Show comes first, and
  // a node that was not found is not searched for again.
  if (mFound) return;
  mFound = true;
  mName = FindComponent<engine::Text>(*this, "Name");
  mDescribe = FindComponent<engine::Text>(*this, "Target");
  mTxtScro = FindComponent<engine::Text>(*this, "TargetNum");
  mScro = FindComponent<engine::Image>(*this, "Scrollbar/Fill");
  mTxtCoin = FindComponent<engine::Text>(*this, "Coin/Num");
  mTxtAch = FindComponent<engine::Text>(*this, "Ach");
  mTxtPice = FindComponent<engine::Text>(*this, "Pice/Num");
  mImgPice = FindComponent<engine::Image>(*this, "Pice");
  mTxtWc = FindNode(*this, "TxtWc");
  mTypeIcom = FindComponent<engine::Image>(*this, "Type/IcomTxt");
  mTypeLabel = FindComponent<engine::Text>(*this, "Type/Label");
  mAchItemBG = node().getComponent<engine::Image>();
}

void AchievementItem::showCategory(const AchievementData& data) {
  engine::Image* bg = mAchItemBG.get();
  engine::Image* label = mTypeIcom.get();
  if (!bg || !label) return;
  // Kept because SetBGItemm may leave the background with a sprite that has no picture;
  // spriteInfo() is then empty and the template's own sprite goes back.
  const std::string bgSprite = bg->sprite();
  DataImages::SetBGItemm(data, *bg, *label);
  if (!bg->spriteInfo()) bg->setSprite(bgSprite);
  const bool hasLabel = label->spriteInfo().has_value();
  // Picture and words exclude each other: without a label picture the image is switched off and
  // the category is written out, with one the words are emptied.
  label->setEnabled(hasLabel);
  if (engine::Text* words = mTypeLabel.get())
    words->setText(hasLabel ? std::string() : std::string(categoryName(data.typeInt())));
}

void AchievementItem::Show(AchievementData& data) {
  findNodes();
  mID = data.mID;
  showCategory(data);
  if (engine::Text* name = mName.get()) name->setText(data.getName());
  if (engine::Text* describe = mDescribe.get()) describe->setText(data.getDescribe());
  // A count of 7 for a target of 5 shows as "5/5" with a full bar.
  const ShownProgress progress = ShownProgress::Of(data.mCurNum, data.endCount());
  if (engine::Text* num = mTxtScro.get()) num->setText(progress.text());
  if (engine::Image* bar = mScro.get()) bar->setFillAmount(progress.mFraction);
  ShowRewardParts(node(), RewardParts::Of(data), mTxtCoin.get(), mTxtAch.get(), mTxtPice.get(),
                  mImgPice.get());
  if (engine::Node* mark = mTxtWc.get()) mark->setActive(data.mIsEnd);
  if (engine::Image* bg = mAchItemBG.get()) bg->setColor(data.mIsEnd ? Grey : White);
}

}  // namespace tl
