// GetItemUI: the in-run shop "轮回小商店" ("GameUI/GetItemUI", opened by a show-window event of the
// world's tables). It shows the three offers of the run session's shop (RunShop), each in a
// GetItemInfo box, for the hero's survival points; the ordinary refresh costs 10 points, the
// advert refresh offers better goods. Buying one or leaving closes it; a shop without offers
// closes at its first frame.
//
// Nodes: "Btn_Back", "Btn_Re", "Btn_ReAd", "LifePoint" (the hero's survival points), and the boxes
// "Item1", "Item2", "Item3", each with a GetItemInfo.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"
#include "ui/GoodsCardView.h"

namespace tl {

class Goods;

// One offer box of the shop: the goods with its quality, picture, description, effect lines and
// price, and its buy button.
//
// Nodes: "Quality", "QualityBg" with "QualityBg/Icon", "Name", "SkillInfo", the line template
// "ScrollView/Viewport/Content/BonusText", "CostText", "Button".
class GetItemInfo : public engine::Component, public GoodsCardView {
 public:
  bool canFefrash = false;  // a redraw is due
  engine::Handle<engine::Node> mPropertyItem;
  engine::Handle<engine::Node> mScrollContent;
  const Goods* mgoods = nullptr;  // a definition, owned by the goods system
  engine::Handle<engine::Text> mMoneyTxt;
  engine::Handle<engine::Button> BtnBuy;
  int32_t mIndex = 0;  // which offer of the shop it shows

  // The offer; b: the hero can pay for it (the price shows green, else red). Drawn next frame.
  void SetGoods(const Goods* goods, bool b);
  // Buys the offer: a tip when the points are too few, else it is bought, the in-run screen's
  // goods are redrawn and the shop closes.
  void InBuyItem();

 protected:
  void onStart() override;
  void update() override;

 private:
  void findNodes();
  void draw();
  bool mFound = false;
};

class GetItemUI : public BaseWindow {
 public:
  engine::Handle<engine::Button> BtnBack;
  engine::Handle<engine::Button> BtnReItem;
  engine::Handle<engine::Button> BtnAdReItem;
  const Goods* Iteam1 = nullptr;
  const Goods* Iteam2 = nullptr;
  const Goods* Iteam3 = nullptr;
  int32_t mLifePoint = 0;  // the hero's survival points when the shop opened
  engine::Handle<GetItemInfo> IteamInfo1;
  engine::Handle<GetItemInfo> IteamInfo2;
  engine::Handle<GetItemInfo> IteamInfo3;

  // The boxes show the shop's offers, affordable or not; without offers the shop closes.
  void RefreshInfo();
  // The ordinary refresh (10 survival points; a tip when too few), or with ad the advert one.
  void ChangeItem(bool ad);
  // Leaves the shop: the story goes on.
  void Leave();

  void DoStart() override;

 private:
  std::array<GetItemInfo*, 3> boxes() const;
};

}  // namespace tl
