// AchievementItem: one row of the achievement list (a plain component on each row, copied from
// the list's row template "AchievementList/Viewport/Content/AchieveItem"). It shows the
// category pictures, name, description, the progress capped at the target with its bar, the
// reward parts, and a completed achievement as a grey row with the "TxtWc" mark.
//
// Nodes: "Name", "Target", "TargetNum", "Scrollbar" (the progress bar, its
// filled picture "Scrollbar/Fill"), "Coin" with "Coin/Num",
// "Ach", "Pice" with "Pice/Num", "TxtWc", "Type/IcomTxt" (the category label picture) and
// "Type/Label" (the category named in words while the content ships no label pictures).
#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tl {

class AchievementData;

class AchievementItem : public engine::Component {
 public:
  static constexpr engine::Color White{1, 1, 1, 1};
  static constexpr engine::Color Grey{0.55f, 0.52f, 0.47f, 1};

  engine::Handle<engine::Text> mDescribe;
  engine::Handle<engine::Text> mName;
  engine::Handle<engine::Text> mTxtCoin;
  engine::Handle<engine::Text> mTxtAch;
  engine::Handle<engine::Text> mTxtPice;
  engine::Handle<engine::Text> mTxtScro;
  engine::Handle<engine::Node> mTxtWc;
  engine::Handle<engine::Image> mImgPice;
  engine::Handle<engine::Image> mAchItemBG;
  engine::Handle<engine::Image> mTypeIcom;
  engine::Handle<engine::Text> mTypeLabel;
  engine::Handle<engine::Image> mScro;  // the bar's fill, filled by the progress
  int32_t mID = -1;                     // the achievement shown; -1: none

  void Show(AchievementData& data);

 protected:
  void onCreate() override { findNodes(); }

 private:
  void findNodes();
  // The category pictures where the content has them; the template's look otherwise.
  void showCategory(const AchievementData& data);

  bool mFound = false;
};

}  // namespace tl
