// ItemInfoUI: the details of one goods ("GameUI/ItemInfoUI", middle layer): its name, quality,
// picture, description and one line per effect, with a hold button for equipment of the run's
// backpack. The in-run screen and the personal space open it.
//
// Nodes: "Quality", "QualityBg" with "QualityBg/Icon", "Name", "SkillInfo", the line template
// "ScrollView/Viewport/Content/BonusText", "BtnHave", "BtnOk".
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

class ItemInfoUI : public BaseWindow, public GoodsCardView {
 public:
  // The one line of goods without effects.
  static constexpr std::string_view NoProperty = "任务道具，某些情况下可使用";

  engine::Handle<engine::Node> mPropertyItem;
  engine::Handle<engine::Node> mScrollContent;
  engine::Handle<engine::Button> mBtnHave;
  engine::Handle<engine::Button> mBtnOk;
  int32_t idx = -1;     // backpack index of the goods shown
  bool isHave = false;  // it is the held goods

  void SetIdx(int32_t id, bool have);
  // Shows the goods; the hold button shows for equipment that is not held, unless howto (the
  // personal space, which only explains).
  void Init(const Goods& goods, bool howto);

  // "BtnOk" closes, "BtnHave" holds the goods on the in-run screen and closes.
  void DoStart() override;

 private:
  // The nodes, found on first need (Init comes before the first frame).
  void findNodes();

  bool mFound = false;
};

}  // namespace tl
