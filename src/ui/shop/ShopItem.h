// ShopItem: one entry of the exchange shop, copied from the shop's hidden entry template: the
// goods' background and icon, name, the count sold ("1") and its price, one slot per cost
// ("Cur/Coin" for the first, "Cur/Currency" and copies of it for the others). A click on the
// entry opens the buy window. An accessory-class goods that was bought shows the sold-out mark
// "DanOver" and the restock panel "Dan": a countdown to the daily restock ("Dan/Text") and, while
// restocks remain today, "Dan/Button", which restocks the entry after a rewarded advert; a
// sold-out entry ignores clicks on itself.
//
// Nodes: "Num", "name", "Cur/Coin" (+ "Text", "Name"), "Cur/Currency" (+ "Text", "Name"), "Bg",
// "Icon", "Dan", "Dan/Button", "Dan/Text", "DanOver"; the Button on the entry itself.
#pragma once

#include <functional>
#include <string>

#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"
#include "ui/shop/PriceSlots.h"

namespace tl {

class Goods;

class ShopItem : public BaseWindow {
 public:
  // The advert of the restock button.
  static constexpr std::string_view RestockAdvert = "丹药重置";
  // The name of the hidden entry template in the shop's list.
  static constexpr std::string_view TemplateName = "ShopItem";

  engine::Handle<engine::Text> mTxtNum;
  engine::Handle<engine::Text> mTxtName;
  engine::Handle<engine::Text> mTxtCoin;
  engine::Handle<engine::Text> mTxtCurr;
  engine::Handle<engine::Image> mImgCoin;
  engine::Handle<engine::Image> mImgCurr;
  engine::Handle<engine::Image> mBG;
  engine::Handle<engine::Image> mIcon;
  engine::Handle<engine::Button> mBtn;
  engine::Handle<engine::Node> Dan;
  engine::Handle<engine::Node> DanOver;
  Goods* mygoods = nullptr;
  engine::Handle<engine::Button> ReDan;
  engine::Handle<engine::Text> DanTime;
  bool TimeCont = false;  // the countdown runs

  // Fills the entry with goods; call runs on a click on the entry.
  void Show(Goods& goods, std::function<void()> call);
  // The sold-out state of an accessory-class goods: buyable, or sold out with the countdown and
  // (while restocks remain today) the restock button.
  void ReflashCanDan();
  // The advert restock of this entry: one restock fewer today, the goods buyable again.
  void ToRedan();
  // The countdown text at local time now for the restock hour: hours, minutes and seconds to the
  // next restock hour (the next day's at that very hour), then "后补货".
  static std::string CountdownText(const engine::LocalDateTime& now, int hour);

  void winLogic(float delTime) override;

 protected:
  void onCreate() override;

 private:
  void findNodes();
  bool mFound = false;
  PriceSlots mPrice;
};

}  // namespace tl
