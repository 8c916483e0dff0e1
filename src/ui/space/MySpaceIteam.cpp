/*
 * Shows one owned goods with its count and opens its details on a click.
 */
#include "ui/space/MySpaceIteam.h"

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/run/ItemInfoUI.h"

namespace tl {

void MySpaceIteam::SetMyItGoods(const Goods& it) {
  ShowGoods(it, it.getNum());
}

void MySpaceIteam::OnClick() {
  SoundMgr::Ins().PlayEff("Click");
  // The goods is looked up by id at the click, so one no longer found opens nothing.
  const Goods* goods = GlobalData::Ins().GetGoodsSys().FindSaveGoods(mItGoods);
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!goods || !ui) return;
  if (auto* info = dynamic_cast<ItemInfoUI*>(ui->addWindowToMiddleLayer(UINames::ItemInfo_UI, -1)))
    info->Init(*goods, true);
}

}  // namespace tl
