/*
 * Draws one goods as a shop entry and switches it between buyable and sold out. Show binds the
 * goods, its price and the action for a press; ReflashCanDan then reads CanBuy and, for a sold-out
 * goods, swaps the press for the restock overlay and its advert button. ToRedan runs from the
 * advert's callback and turns the entry back. TimeCont is the link to winLogic, which writes the
 * countdown only while it is set.
 */
#include "ui/shop/ShopItem.h"

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/RowCells.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "tables/TxtTools.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/setup/SetupPictures.h"
#include "ui/shop/GodSpaceUI.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// Null without a UI manager or without a shop window, so each caller checks the result.
GodSpaceUI* openShop() {
  BaseUIMgr* ui = BaseUIMgr::Ins();
  return ui ? dynamic_cast<GodSpaceUI*>(ui->getDicWindow(UINames::GodSpace_UI)) : nullptr;
}

void setActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.get()) n->setActive(active);
}

}  // namespace

void ShopItem::findNodes() {
  if (mFound) return;
  mFound = true;
  mTxtNum = FindComponent<engine::Text>(*this, "Num");
  mTxtName = FindComponent<engine::Text>(*this, "name");
  mTxtCoin = FindComponent<engine::Text>(*this, "Cur/Coin/Text");
  mTxtCurr = FindComponent<engine::Text>(*this, "Cur/Currency/Text");
  mImgCoin = FindComponent<engine::Image>(*this, "Cur/Coin");
  mImgCurr = FindComponent<engine::Image>(*this, "Cur/Currency");
  mBG = FindComponent<engine::Image>(*this, "Bg");
  mIcon = FindComponent<engine::Image>(*this, "Icon");
  mBtn = node().getComponent<engine::Button>();
  Dan = FindNode(*this, "Dan");
  DanOver = FindNode(*this, "DanOver");
  ReDan = FindComponent<engine::Button>(*this, "Dan/Button");
  DanTime = FindComponent<engine::Text>(*this, "Dan/Text");
  // An entry copied from the shop's template copies its further price slots from that template.
  engine::Node* parent = node().parent();
  engine::Node* templ = parent ? parent->findChild(TemplateName) : nullptr;
  // For the template itself the source stays null, and Bind then falls back to the entry's own
  // second slot.
  engine::Node* source = templ && templ != &node() ? templ->find("Cur/Currency") : nullptr;
  mPrice.Bind(FindNode(*this, "Cur/Coin"), FindNode(*this, "Cur/Currency"), source);
}

void ShopItem::onCreate() {
  BaseWindow::onCreate();
  findNodes();
}

void ShopItem::Show(Goods& goods, std::function<void()> call) {
  findNodes();
  mygoods = &goods;
  mPrice.Show(PriceCostsOf(goods));
  if (engine::Text* name = mTxtName.get()) name->setText(goods.getName());
  if (engine::Text* num = mTxtNum.get()) num->setText("1");
  ShowGoodsPictures(goods, mBG.get(), mIcon.get());
  if (engine::Button* button = mBtn.get()) {
    // Entries are reused for other goods; without this, a press would also run the action of the
    // goods shown before.
    button->removeAllListeners();
    button->addListener([call = std::move(call)] {
      SoundMgr::Ins().PlayEff("Click");
      if (call) call();
    });
  }
  if (rowcells::element(rowcells::intArray(goods.GetExcelData(), "typeAcc"), 0) ==
      GodSpaceUI::RestockType) {
    ReflashCanDan();
  } else {
    // The entry may last have shown a sold-out goods, so everything ReflashCanDan sets for that
    // case is undone here.
    if (engine::Button* button = mBtn.get()) button->setInteractable(true);
    TimeCont = false;
    setActive(Dan, false);
    setActive(DanOver, false);
  }
}

void ShopItem::ReflashCanDan() {
  findNodes();
  // A sold-out entry is not a control a player can use (no key in the terminal view).
  if (engine::Button* button = mBtn.get()) button->setInteractable(!mygoods || mygoods->CanBuy);
  // An entry without a goods is treated as buyable. This branch does not bind the press again, so
  // after a sold-out spell Show or ToRedan must do it.
  if (!mygoods || mygoods->CanBuy) {
    TimeCont = false;
    setActive(Dan, false);
    setActive(DanOver, false);
    return;
  }
  setActive(Dan, true);
  // With no restocks left only the advert button goes; the overlay and the countdown stay.
  if (engine::Button* restock = ReDan.get())
    restock->node().setActive(GlobalData::Ins().mDanPrice > 0);
  setActive(DanOver, true);
  TimeCont = true;
  if (engine::Button* button = mBtn.get()) button->removeAllListeners();
  if (engine::Button* restock = ReDan.get()) {
    // A tab redraw reaches this point twice for a sold-out accessory, once from Show and once from
    // ShowSlotItem. Without the clearing, one press would ask for two adverts.
    restock->removeAllListeners();
    // The advert's callback runs later, when the entry may be gone, so it holds a handle and
    // checks it.
    const engine::Handle<ShopItem> self(this);
    restock->addListener([self] {
      SoundMgr::Ins().PlayEff("Click");
      SDKManager::Ins().PlayerAdvertisement(
          [self] {
            if (ShopItem* item = self.get()) item->ToRedan();
          },
          RestockAdvert);
    });
  }
}

void ShopItem::ToRedan() {
  TimeCont = false;
  GlobalData& data = GlobalData::Ins();
  // The count stops at zero.
  if (data.mDanPrice > 0) --data.mDanPrice;
  // Buyable before the shop redraws the tab, so the redrawn entry is no longer sold out.
  if (mygoods) mygoods->CanBuy = true;
  GodSpaceUI* shop = openShop();
  if (shop) shop->ReallDan();
  // ReallDan redraws only when the third tab is selected, so the entry also resets its own overlay
  // and buttons.
  setActive(Dan, false);
  setActive(DanOver, false);
  if (engine::Button* restock = ReDan.get()) restock->removeAllListeners();
  if (engine::Button* button = mBtn.get()) {
    button->setInteractable(true);
    button->removeAllListeners();
    // The pointer is copied, so the listener keeps to this goods even if mygoods changes later.
    Goods* goods = mygoods;
    button->addListener([goods] {
      SoundMgr::Ins().PlayEff("Click");
      if (GodSpaceUI* open = openShop()) open->OnClickItem(goods);
    });
  }
  if (shop) shop->RefrashAdNum();
}

// One hour is taken off because the minutes and seconds make up the last one. For hour 5 at
// 3:20:15 this gives 1:39:45. At 22:00:30 the target is tomorrow, so 5 + 24 - 22 - 1 = 6 and the
// text starts 6:59:30. During the restock hour itself it counts from 23 hours.
std::string ShopItem::CountdownText(const engine::LocalDateTime& now, int hour) {
  const int h = (now.mHour < hour ? hour - now.mHour : hour + 24 - now.mHour) - 1;
  return fmt::format("{}:{}:{}后补货", h, 59 - now.mMinute, 60 - now.mSecond);
}

void ShopItem::winLogic(float delTime) {
  BaseWindow::winLogic(delTime);
  engine::Text* text = DanTime.get();
  if (!text) return;
  // The text is emptied while no countdown runs, so an old time does not linger.
  if (!TimeCont) {
    text->setText("");
    return;
  }
  // Worked out from the clock on each call instead of summing delTime, so it cannot drift.
  text->setText(CountdownText(engine::localDateFromTicks(MyTools::getCurWSec()),
                              TxtTools::GetInt(ConfigLuaProperty::UpdateDanTime)));
}

}  // namespace tl
