// AchieveUnlockUI: the announcement of a completed achievement ("AchievementUI/AchieveUnlockUI",
// top layer). It shows one achievement with its rewards and works off the achievement manager's
// queue: confirming grants the shown one, takes it off the queue and shows the next, or closes.
//
// Nodes: "Name", "Coin/Num", "Ach", "Pice/Num", "Pice" (the reward parameter's icon), "Btn_Ok".
#pragma once

#include "data/AchievementView.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class AchieveUnlockUI : public BaseWindow, public AchievementView {
 public:
  engine::Handle<engine::Text> mName;
  engine::Handle<engine::Text> mTxtCoin;
  engine::Handle<engine::Text> mTxtAch;
  engine::Handle<engine::Text> mTxtPice;
  engine::Handle<engine::Image> mImgPice;
  engine::Handle<engine::Button> mBtnOK;
  AchievementData* mData = nullptr;  // owned by the achievement manager

  // Remembers the achievement and shows its name and rewards: achievement points as
  // "成就点数+" and the amount, the gold amount, and one other parameter's icon and amount; a
  // reward part without a value is hidden.
  void Show(AchievementData& data) override;
  // Grants the shown achievement, takes it off the queue, then shows the next queued one or
  // closes when the queue is empty.
  void OnBtnOK();

  // The nodes the window looks up, under node: for a front end that builds the window without
  // its template.
  static void BuildNodes(engine::Node& node);

  // Binds "Btn_Ok".
  void DoStart() override;

 private:
  // The nodes, found on first need (Show may come before the first frame).
  void findNodes();
};

}  // namespace tl
