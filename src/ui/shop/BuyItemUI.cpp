/*
 * Shows one goods at a time and buys it on request. Show keeps a borrowed pointer in mGoods and
 * fills the texts, pictures and price from it; the buy button then works on that pointer. Buying
 * and going back both drop the pointer and put the window away, after which another Show can fill
 * it again. The shop window is told to redraw only when the purchase used up a restocked goods.
 */
#include "ui/shop/BuyItemUI.h"

#include <string>
#include <vector>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/RowCells.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/setup/SetupPictures.h"
#include "ui/shop/GodSpaceUI.h"

namespace tl {

void BuyItemUI::findNodes() {
  // onCreate, DoStart and Show all come through here, and the buttons must be registered only
  // once.
  if (mFound) return;
  mFound = true;
  mTxt1 = FindComponent<engine::Text>(*this, "Attributed/Body");
  mTxt2 = FindComponent<engine::Text>(*this, "Attributed/IQ");
  mTxt3 = FindComponent<engine::Text>(*this, "Attributed/Charm");
  mTxt4 = FindComponent<engine::Text>(*this, "Attributed/Luck");
  // The order here decides where effect lines go: the first line lands in "Body" and the fourth in
  // "Luck", whatever the lines say.
  mTxtList = {mTxt1, mTxt2, mTxt3, mTxt4};
  mTxtName = FindComponent<engine::Text>(*this, "Name");
  mTxtQuality = FindComponent<engine::Text>(*this, "Quality");
  mTxtDescribe = FindComponent<engine::Text>(*this, "SkillName");
  mTxtCoin = FindComponent<engine::Text>(*this, "Btn_Buy/Coin/Text");
  mTxtCur = FindComponent<engine::Text>(*this, "Btn_Buy/Cur/Text");
  mClose = FindComponent<engine::Button>(*this, "Btn_Back");
  mBtnBuy = FindComponent<engine::Button>(*this, "Btn_Buy");
  mBG = FindComponent<engine::Image>(*this, "Qualitybg");
  mIcon = FindComponent<engine::Image>(*this, "Qualitybg/Icon");
  mCoin = FindNode(*this, "Btn_Buy/Coin");
  mCur = FindNode(*this, "Btn_Buy/Cur");
  Noatrr = FindNode(*this, "Noatrr");
  attr = FindNode(*this, "Attributed");
  mPrice.Bind(mCoin.get(), mCur.get());
  if (engine::Button* buy = mBtnBuy.get())
    RegistBtn(*buy, [this](const BoxList&) { OnClickCoin(); });
  if (engine::Button* close = mClose.get()) {
    RegistBtn(*close, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(false);
      mGoods = nullptr;
    });
  }
}

void BuyItemUI::onCreate() {
  BaseWindow::onCreate();
  findNodes();
}

void BuyItemUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

// Only the address is kept, so the goods must stay alive until the window is put away or shown
// with another.
void BuyItemUI::Show(Goods& goods) {
  findNodes();
  mGoods = &goods;
  if (engine::Text* name = mTxtName.get()) name->setText(goods.getName());
  if (engine::Text* quality = mTxtQuality.get()) quality->setText(goods.GetQualityName());
  if (engine::Text* describe = mTxtDescribe.get()) describe->setText(goods.getDescribe());
  ShowGoodsPictures(goods, mBG.get(), mIcon.get());
  const std::vector<std::string> lines = goods.GetGoodeProperty();
  // With two lines, the first two rows are filled and the other two hidden. Lines past the fourth
  // have no row and are not shown.
  for (size_t i = 0; i < mTxtList.size(); ++i) {
    engine::Text* line = mTxtList[i].get();
    if (!line) continue;
    line->node().setActive(i < lines.size());
    if (i < lines.size()) line->setText(lines[i]);
  }
  if (engine::Node* shown = attr.get()) shown->setActive(!lines.empty());
  if (engine::Node* none = Noatrr.get()) none->setActive(lines.empty());
  mPrice.Show(PriceCostsOf(goods));
}

std::string_view BuyItemUI::BuyEventName(int32_t shopType) {
  switch (shopType) {
    case 3:
      return "兑换辅助类";
    case 2:
      return "兑换神秘类";
    case 1:
      return "兑换科技类";
    default:
      return "";
  }
}

void BuyItemUI::OnClickCoin() {
  Goods* goods = mGoods;
  // A press without a goods does nothing, which also covers a second press after the purchase has
  // cleared the pointer.
  if (!goods) return;
  // The whole price is checked before anything changes; on failure the window stays open with the
  // same goods.
  if (!goods->enoughBuy()) {
    SoundMgr::Ins().PlayEff("Click");
    if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->showTips(NotEnough, 1);
    return;
  }
  // The shop class is the first element of "typeAcc".
  const int32_t shopType =
      rowcells::element(rowcells::intArray(goods->GetExcelData(), "typeAcc"), 0);
  if (shopType == GodSpaceUI::RestockType) {
    // Must be cleared before reToge, because the redrawn entry reads CanBuy to decide whether it
    // is sold out. Goods of other classes keep the flag and can be bought again.
    goods->CanBuy = false;
    if (BaseUIMgr* ui = BaseUIMgr::Ins())
      if (auto* shop = dynamic_cast<GodSpaceUI*>(ui->getDicWindow(UINames::GodSpace_UI)))
        shop->reToge();
  }
  HttpManager::Ins().HttpEventHitPoint(BuyEventName(shopType));
  goods->DoBuy(true);
  SoundMgr::Ins().PlayEff("buy");
  mGoods = nullptr;
  backWindow(false);
}

void BuyScrollIdxItem::onCreate() {
  mUnSelect = FindNode(*this, "UnSelect");
  mSelect = FindNode(*this, "Select");
}

}  // namespace tl
