// GodSpaceUI: the exchange shop ("GodSpaceUI/GodSpaceUI", middle layer, opened from the main menu
// with its currency panel). Three tabs list the account goods of one shop class each (ShopType on
// each tab toggle; 科技, 神秘 and 辅助), highest "bgicon" first, as ShopItem entries copied from
// the hidden entry template. An entry opens BuyItemUI. Accessory-class goods (the third tab) sell
// one unit per restock; the shop restocks them at the configured hour of each day ("UpdateDanTime")
// while it is open, and "UesIn/Num/Text" counts the advert restocks left today. "Btn_Shar" pays
// coins after a rewarded advert; "Btn_Back" closes the shop and hides the currency panel.
//
// Nodes: "ToggleList/Toggle_1".."Toggle_3" (each with "Label"), the entry template
// "Scroll View/Viewport/Content/ShopItem", "UesIn", "UesIn/Num/Text", "Btn_Back", "Btn_Shar".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;
class ShopItem;

// The shop class a tab lists (set in the window template).
class ShopType : public BaseWindow {
 public:
  int32_t mType = 0;
};

class GodSpaceUI : public BaseWindow {
 public:
  static constexpr int32_t RestockType = 3;  // the accessory class, sold once per restock
  static constexpr int32_t RestocksPerDay = 5;
  static constexpr int32_t ShareCoins = 700;
  static constexpr std::string_view ShareAdvert = "商店看广告拿金币";

  std::vector<engine::Handle<engine::Toggle>> mTogList;
  engine::Handle<ShopItem> mItem;                   // the entry template, hidden
  std::vector<engine::Handle<ShopItem>> mItemList;  // entries copied from it; never shrinks
  engine::Handle<engine::Button> mBtnClose;
  std::vector<Goods*> mGoods;  // the goods of the selected tab, in the order shown
  engine::Handle<engine::Toggle> nowtog;
  engine::Handle<engine::Button> mBtnShar;

  // Builds the shop the first time; later openings reuse it.
  void Show();
  // Redraws the third tab when it is the one selected.
  void ReallDan();
  // Redraws the selected tab.
  void reToge();
  // "UesIn/Num/Text": the advert restocks left today.
  void RefrashAdNum();
  void GetCoin(int32_t Num);
  void OnClickToggle(engine::Toggle& tog, bool on);
  // Opens the buy window for the goods.
  void OnClickItem(Goods* goods);
  // The daily restock, once the restock hour has passed since the last one.
  void winLogic(float delTime) override;

 protected:
  // Finds the nodes and binds the buttons and tabs; the lists are filled by the first Show.
  void onCreate() override;

 private:
  void findNodes();
  void Init();
  void ShowSlotItem(const std::vector<Goods*>& goods);
  void ShowTab(engine::Toggle& tog);
  static int32_t TypeOf(const engine::Toggle& tog);
  void OnShare();
  void OnClickBack();
  bool mFound = false;
  bool mInited = false;
};

}  // namespace tl
