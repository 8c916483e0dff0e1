#include "ui/space/MySpaceIteam.h"

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/run/ItemInfoUI.h"
#include "ui/setup/SetupPictures.h"

namespace tl {

void MySpaceIteam::findNodes() {
  if (mFound) return;
  mFound = true;
  BgIcon = FindComponent<engine::Image>(*this, "Bg");
  Icon = FindComponent<engine::Image>(*this, "Bg/It");
  Name = FindComponent<engine::Text>(*this, "Name/Text");
  Num = FindComponent<engine::Text>(*this, "Num/Text");
  BtnInfo = FindComponent<engine::Button>(*this, "Button");
  const engine::Handle<MySpaceIteam> self(this);
  if (engine::Button* button = BtnInfo.get()) {
    button->addListener([self] {
      if (MySpaceIteam* item = self.get()) item->OnClick();
    });
  }
}

void MySpaceIteam::SetMyItGoods(const Goods& it) {
  findNodes();
  mItGoods = it.mID;
  ShowGoodsPictures(it, BgIcon.get(), Icon.get());
  if (engine::Text* name = Name.get()) name->setText(it.getName());
  if (engine::Text* num = Num.get()) num->setText(fmt::format("{}", it.getNum()));
}

void MySpaceIteam::OnClick() {
  SoundMgr::Ins().PlayEff("Click");
  const Goods* goods = GlobalData::Ins().GetGoodsSys().FindSaveGoods(mItGoods);
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!goods || !ui) return;
  if (auto* info = dynamic_cast<ItemInfoUI*>(ui->addWindowToMiddleLayer(UINames::ItemInfo_UI, -1)))
    info->Init(*goods, true);
}

}  // namespace tl
