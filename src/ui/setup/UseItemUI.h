// UseItemUI: the goods chooser's confirm window ("ChooseGoodsUI/UseItemUI", middle layer): the
// goods' name, quality, description and effect lines. "Btn_Use" takes the goods: from the backpack
// into the attribute screen's slot, or from the strengthen list it is used on the current hero at
// once; "Btn_Canel" closes.
//
// Nodes: "Quality", "QualityBg", "QualityBg/Icon", "Name", "SkillInfo", the line template
// "ScrollView/View/Content/BonusText", "ScrollView/View/Content", "Btn_Use" (its child "Label"
// names what it does), "Btn_Canel".
#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"
#include "ui/GoodsCardView.h"

namespace tl {

class Goods;

class UseItemUI : public BaseWindow, public GoodsCardView {
 public:
  // The only line of a goods without effects.
  static constexpr std::string_view NoPropertyLine = "任务道具，某些情况下可使用";

  int32_t ItGods = -1;                         // the goods id; -1: none
  int32_t ItType = 0;                          // the list kind
  int32_t IteamID = 0;                         // the attribute screen's slot
  engine::Handle<engine::Text> mPropertyItem;  // the line template, also the first line
  engine::Handle<engine::Node> mScrollContent;
  engine::Handle<engine::Button> mBtnUse;
  engine::Handle<engine::Button> mBtnCanel;

  void SetGoods(Goods& it);
  void SetIteamId(int32_t id) { IteamID = id; }
  // The kind, and what "Btn_Use" says for it.
  void SetType(int32_t id);
  // "Btn_Use": into the slot (backpack) or used on the hero (strengthen).
  void OnSureIteam();

  void DoStart() override;

 private:
  void findNodes();
  bool mFound = false;
};

}  // namespace tl
