// BonusItemUI: the details of one buff ("GameUI/BonusItemUI", middle layer): its name and what it
// does. A tap anywhere on it closes it.
//
// Nodes: "Bg/TxtName", "Bg/TxtDescribe"; the window's own Button covers it.
#pragma once

#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;

class BonusItemUI : public BaseWindow {
 public:
  // The description of a buff without effects.
  static constexpr std::string_view NoProperty = "任务状态";

  engine::Handle<engine::Text> mNameTxt;
  engine::Handle<engine::Text> mTxtDescribe;
  engine::Handle<engine::Button> mBtnBg;

  // Name, and the effect texts joined without separator (NoProperty without any).
  void Init(const Goods& goods);

  void DoStart() override;

 private:
  void findNodes();
  bool mFound = false;
};

}  // namespace tl
