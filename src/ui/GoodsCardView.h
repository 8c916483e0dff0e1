// GoodsCardView: the card of one goods that the goods details, the shop's offers and the use
// confirmation lay out alike — its quality ("Quality" and the background "QualityBg"), its icon
// ("QualityBg/Icon"), its name ("Name") and its description ("SkillInfo"). A window or box that
// shows such a card takes these parts from here.
#pragma once

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tl {

class Goods;

class GoodsCardView {
 public:
  engine::Handle<engine::Text> mQualityTxt;
  engine::Handle<engine::Image> mQualityBg;
  engine::Handle<engine::Image> mIcon;
  engine::Handle<engine::Text> mNameTxt;
  engine::Handle<engine::Text> mSkillInfo;

 protected:
  // The parts below the card's root node (a missing one is reported).
  void FindCard(engine::Node& root);
  // The goods' name, quality name and description.
  void ShowCardTexts(const Goods& goods);
};

}  // namespace tl
