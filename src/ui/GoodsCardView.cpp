/*
 * Finds the parts of a goods card by path and fills in its texts; FindCard has to run before
 * ShowCardTexts has anything to write to.
 */
#include "ui/GoodsCardView.h"

#include "data/Goods.h"
#include "ui/NodeLookup.h"

namespace tl {

void GoodsCardView::FindCard(engine::Node& root) {
  mQualityTxt = FindComponent<engine::Text>(root, "Quality");
  mQualityBg = FindComponent<engine::Image>(root, "QualityBg");
  mIcon = FindComponent<engine::Image>(root, "QualityBg/Icon");
  mNameTxt = FindComponent<engine::Text>(root, "Name");
  mSkillInfo = FindComponent<engine::Text>(root, "SkillInfo");
}

void GoodsCardView::ShowCardTexts(const Goods& goods) {
  // Each part is tested alone, so a card without one still shows the others.
  if (engine::Text* name = mNameTxt.get()) name->setText(goods.getName());
  if (engine::Text* quality = mQualityTxt.get()) quality->setText(goods.GetQualityName());
  if (engine::Text* info = mSkillInfo.get()) info->setText(goods.getDescribe());
}

}  // namespace tl
