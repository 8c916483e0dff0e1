/*
 * Shows one gene and opens its unlock window on a click. Show fills the entry and binds the button
 * anew each time, keeping the ids of the gene and the hero; the click listener looks both up again
 * and passes them on with the lock state.
 */
#include "ui/team/DNAItem.h"

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/setup/SetupPictures.h"
#include "ui/team/DNAUnlockUI.h"

namespace tl {

void DNAItem::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

void DNAItem::findNodes() {
  // Show may come before DoStart, so both call this and the first call does the work.
  if (mFound) return;
  mFound = true;
  mTxtName = FindComponent<engine::Text>(*this, "Name");
  mMask = FindNode(*this, "Mask");
  mIcon = FindComponent<engine::Image>(*this, "Icon");
  mBtnLock = node().getComponent<engine::Button>();
}

void DNAItem::Show(Goods& goods, bool isUnLock, HeroData& hero, bool isBtn) {
  findNodes();
  mGoods = goods.mID;
  mHero = hero.mID;
  mUnLock = isUnLock;
  if (engine::Text* name = mTxtName.get()) name->setText(goods.mName);
  ShowGoodsPictures(goods, nullptr, mIcon.get());
  if (engine::Node* mask = mMask.get()) mask->setActive(!isUnLock);
  engine::Button* button = mBtnLock.get();
  if (!button) return;
  // The same entry is shown again after an unlock; without this, the listeners of earlier calls
  // would stay and run too.
  button->removeAllListeners();
  RegistBtn(*button, [](const BoxList&) { SoundMgr::Ins().PlayEff("Click"); });
  if (!isBtn) return;
  RegistBtn(*button, [this](const BoxList&) {
    Goods* gene = GlobalData::Ins().GetGoodsSys().FindSaveGoods(mGoods);
    HeroData* owner = GlobalData::Ins().GetHero(mHero);
    BaseUIMgr* ui = BaseUIMgr::Ins();
    if (!gene || !owner || !ui) return;
    SoundMgr::Ins().PlayEff("Click");
    if (auto* unlock =
            dynamic_cast<DNAUnlockUI*>(ui->addWindowToTopLayer(UINames::DNAUnlock_UI, -1)))
      unlock->Show(*gene, mUnLock, *owner);
  });
}

}  // namespace tl
