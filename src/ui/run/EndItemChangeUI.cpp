/*
 * Lists goods for sale and credits their gold once. InitList drops goods that cannot be sold,
 * fills one item per remaining entry and stores the amount to credit; the buttons then pass a rate
 * to DoPrice. DoPrice credits the gold, has an open end screen recompute its coins and closes the
 * window. InitList and DoStart share the guarded node lookup, so their order does not matter.
 */
#include "ui/run/EndItemChangeUI.h"

#include <string>

#include "app/TransformTools.h"
#include "app/UINames.h"
#include "data/GameTools.h"
#include "data/Goods.h"
#include "rules/ValueTypes.h"
#include "sound/SoundMgr.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"
#include "ui/UIMgr.h"
#include "ui/run/EndUI.h"
#include "ui/run/RunScreen.h"

namespace tl {

void EndItemChangeUI::findNodes() {
  if (mFound) return;
  mFound = true;
  GoodsContent = FindNode(*this, "BackPack/Viewport/Content");
  BackPackIteam = FindNode(*this, "BackPack/Viewport/Content/BackPackIteam");
  mGoldTxt = FindComponent<engine::Text>(*this, "BackPack/GoldText");
  BtnSure = FindComponent<engine::Button>(*this, "Btn_Ok");
  BtnGetTwo = FindComponent<engine::Button>(*this, "Btn_DoubleAd");
  BtnClose = FindComponent<engine::Button>(*this, "Btn_Close");
  // The item template shows only once the list fills it.
  if (engine::Node* item = BackPackIteam.get()) item->setActive(false);
}

void EndItemChangeUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
  if (engine::Button* sure = BtnSure.get()) {
    RegistBtn(*sure, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      DoPrice(1);
    });
  }
  if (engine::Button* two = BtnGetTwo.get())
    RegistBtn(*two, [this](const BoxList&) { DoPrice(2); });
  // Closing this way credits nothing.
  if (engine::Button* close = BtnClose.get())
    RegistBtn(*close, [this](const BoxList&) { backWindow(true); });
}

void EndItemChangeUI::InitList(std::vector<std::shared_ptr<Goods>> list, int32_t goldPrice) {
  findNodes();
  // Null entries go first, so the loop below can dereference each remaining one.
  std::erase_if(
      list, [](const std::shared_ptr<Goods>& goods) { return !goods || !goods->GetSellPrice(); });
  mPriceGoodsList = std::move(list);
  mPriceGold = 0;
  engine::Node* templ = BackPackIteam.get();
  for (size_t k = 0; k < mPriceGoodsList.size(); ++k) {
    const Goods& goods = *mPriceGoodsList[k];
    // The price helper takes a list, so each entry is priced as a list of one and added up. This
    // stands before the node check, so goods without an item still count.
    std::vector<std::shared_ptr<Goods>> one{mPriceGoodsList[k]};
    mPriceGold += GameTools::GetSellGoldFromGoodsList(one);
    // The first entry uses the template itself and the later ones use clones: three goods need two
    // clones.
    engine::Node* item = templ;
    if (k > 0 && templ) {
      const std::vector<engine::Node*> copies =
          TransformTools::cloneNodes(*templ, 1, GoodsContent.get());
      item = copies.empty() ? nullptr : copies.front();
    }
    if (!item) continue;
    item->setActive(true);
    if (auto* bg = FindComponent<engine::Image>(*item, Item)) DataImages::SetBgImage(goods, *bg);
    if (auto* icon = FindComponent<engine::Image>(*item, "Item/Image"))
      DataImages::SetIconImage(goods, *icon);
    SetItemText(*item, "TxtBg/Num", std::to_string(goods.getNum()));
  }
  if (engine::Text* gold = mGoldTxt.get()) gold->setText(std::to_string(mPriceGold));
  // Replaces the sum only after it has been shown. With goods worth 30 and 20 and a goldPrice of
  // 40, the text reads 50 and the buttons credit 40 or 80.
  mPriceGold = goldPrice;
}

void EndItemChangeUI::DoPrice(int32_t rate) {
  // One credit per window, however quickly the buttons are pressed.
  if (mPaid) return;
  // Set before the credit, so that a second press returns above.
  mPaid = true;
  GameTools::SetGlobalGold(SetValueTypeEnum::Add, rate * mPriceGold);
  const auto* ui = dynamic_cast<const UIMgr*>(BaseUIMgr::Ins());
  // The coins are recomputed after the gold has been credited; without an open end screen this
  // step is skipped.
  if (auto* end = dynamic_cast<EndUI*>(ui ? ui->getDicWindow(UINames::End_UI) : nullptr))
    end->setAddCoin();
  backWindow(true);
}

}  // namespace tl
