// BuyItemUI: the details and purchase of one goods of the exchange shop ("GodSpaceUI/BuyItemUI",
// top layer): its name, quality, description, pictures, up to four effect lines (or "Noatrr"
// when it has none) and its price on the buy button, one slot per cost ("Btn_Buy/Coin" for the
// first, "Btn_Buy/Cur" and copies of it for the others). "Btn_Buy" pays every cost when the
// player has enough of each currency ("货币不足" otherwise, and nothing is paid); an
// accessory-class goods is then sold out until the next restock. The window is hidden, not
// closed, after a purchase or "Btn_Back", and reused.
//
// Nodes: "Name", "Quality", "SkillName", "Qualitybg", "Qualitybg/Icon", "Attributed",
// "Attributed/Body", "Attributed/IQ", "Attributed/Charm", "Attributed/Luck", "Noatrr",
// "Btn_Buy", "Btn_Buy/Coin" (+ "Text", "Name"), "Btn_Buy/Cur" (+ "Text", "Name"), "Btn_Back".
#pragma once

#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"
#include "ui/shop/PriceSlots.h"

namespace tl {

class Goods;

class BuyItemUI : public BaseWindow {
 public:
  static constexpr std::string_view NotEnough = "货币不足";

  engine::Handle<engine::Text> mTxt1;
  engine::Handle<engine::Text> mTxt2;
  engine::Handle<engine::Text> mTxt3;
  engine::Handle<engine::Text> mTxt4;
  engine::Handle<engine::Text> mTxtName;
  engine::Handle<engine::Text> mTxtQuality;
  engine::Handle<engine::Text> mTxtDescribe;
  engine::Handle<engine::Text> mTxtCoin;
  engine::Handle<engine::Text> mTxtCur;
  engine::Handle<engine::Button> mClose;
  engine::Handle<engine::Button> mBtnBuy;
  engine::Handle<engine::Image> mBG;
  engine::Handle<engine::Image> mIcon;
  engine::Handle<engine::Node> mCoin;
  engine::Handle<engine::Node> mCur;
  engine::Handle<engine::Node> Noatrr;
  engine::Handle<engine::Node> attr;
  std::array<engine::Handle<engine::Text>, 4> mTxtList;
  Goods* mGoods = nullptr;  // the goods shown; none when idle

  void Show(Goods& goods);
  // "Btn_Buy": checks every cost, then pays and adds the goods.
  void OnClickCoin();
  // The analytics name of a purchase by the goods' shop class.
  static std::string_view BuyEventName(int32_t shopType);

  void DoStart() override;

 protected:
  void onCreate() override;

 private:
  void findNodes();
  bool mFound = false;
  PriceSlots mPrice;
};

// A page marker of a scrolled list: "UnSelect" and "Select"; selecting changes nothing yet.
class BuyScrollIdxItem : public engine::Component {
 public:
  engine::Handle<engine::Node> mUnSelect;
  engine::Handle<engine::Node> mSelect;

  void DoSelect() {}
  void UnSelect() {}

 protected:
  void onCreate() override;
};

}  // namespace tl
