#include "ui/setup/BackPackItem.h"

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/setup/ChooseGoodsUI.h"
#include "ui/setup/SetupPictures.h"
#include "ui/setup/UseItemUI.h"

namespace tl {

void BackPackItem::findNodes() {
  if (mFound) return;
  mFound = true;
  BgIcon = FindComponent<engine::Image>(*this, "Bg");
  Icon = FindComponent<engine::Image>(*this, "Bg/It");
  Name = FindComponent<engine::Text>(*this, "Name/Text");
  Num = FindComponent<engine::Text>(*this, "Num/Text");
  BtnInfo = FindComponent<engine::Button>(*this, "Button");
  engine::Handle<BackPackItem> self(this);
  if (engine::Button* button = BtnInfo.get()) {
    button->addListener([self] {
      if (BackPackItem* item = self.get()) item->OnClick();
    });
  }
}

void BackPackItem::SetMyItGoods(int32_t id, int32_t itid, const Goods& it) {
  findNodes();
  IdType = id;
  IteamId = itid;
  mItGoods = it.mID;
  ShowGoodsPictures(it, BgIcon.get(), Icon.get());
  if (engine::Text* name = Name.get()) name->setText(it.getName());
  if (engine::Text* num = Num.get())
    num->setText(fmt::format("{}", ChooseGoodsUI::ShownCount(id, it)));
}

void BackPackItem::OnClick() {
  SoundMgr::Ins().PlayEff("Click");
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
