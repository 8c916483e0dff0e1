/*
 * Shows one goods in the chooser and, when tapped, passes it on to the confirm window with the
 * list kind and slot that SetMyItGoods stored.
 */
#include "ui/setup/BackPackItem.h"

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/setup/ChooseGoodsUI.h"
#include "ui/setup/UseItemUI.h"

namespace tl {

void BackPackItem::SetMyItGoods(int32_t id, int32_t itid, const Goods& it) {
  IdType = id;
  IteamId = itid;
  ShowGoods(it, ChooseGoodsUI::ShownCount(id, it));
}

void BackPackItem::OnClick() {
  SoundMgr::Ins().PlayEff("Click");
  // Looked up again at the tap: goods no longer among the saved ones open no window.
  Goods* goods = GlobalData::Ins().GetGoodsSys().FindSaveGoods(mItGoods);
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!goods || !ui) return;
  auto* confirm = dynamic_cast<UseItemUI*>(ui->addWindowToMiddleLayer(UINames::UseItem_UI, -1));
  if (!confirm) return;
  confirm->SetGoods(*goods);
  confirm->SetType(IdType);
  confirm->SetIteamId(IteamId);
}

}  // namespace tl
