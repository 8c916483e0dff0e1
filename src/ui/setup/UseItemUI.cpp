/*
 * Shows one goods in a pop-up and, on confirmation, either reserves it for a run or uses it up,
 * depending on ItType. SetGoods and SetType fill the pop-up, and IteamID names the slot to fill.
 * OnSureIteam then closes it and passes the result on to the other open windows, which it finds by
 * name through the window manager.
 */
#include "ui/setup/UseItemUI.h"

#include <string>
#include <vector>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/TextLines.h"
#include "ui/setup/ChooseGoodsUI.h"
#include "ui/setup/SetAttributeUI.h"
#include "ui/setup/SetupPictures.h"
#include "ui/team/TeamUI.h"

namespace tl {

void UseItemUI::findNodes() {
  if (mFound) return;
  mFound = true;
  FindCard(node());
  mScrollContent = FindNode(*this, "ScrollView/View/Content");
  mPropertyItem = FindComponent<engine::Text>(*this, "ScrollView/View/Content/BonusText");
  mBtnUse = FindComponent<engine::Button>(*this, "Btn_Use");
  mBtnCanel = FindComponent<engine::Button>(*this, "Btn_Canel");
  FindComponent<engine::Text>(*this, "Btn_Use/Label");
  if (engine::Button* use = mBtnUse.get()) {
    RegistBtn(*use, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      OnSureIteam();
    });
  }
  if (engine::Button* cancel = mBtnCanel.get()) {
    RegistBtn(*cancel, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
}

void UseItemUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

void UseItemUI::SetGoods(Goods& it) {
  findNodes();
  // Only the id is kept; OnSureIteam looks the goods up again when the player confirms.
  ItGods = it.mID;
  ShowCardTexts(it);
  ShowGoodsPictures(it, mQualityBg.get(), mIcon.get());

  std::vector<std::string> lines = it.GetGoodeProperty();
  // Goods without properties still get one line, so the list is not left blank.
  if (lines.empty()) lines.emplace_back(NoPropertyLine);
  engine::Text* templ = mPropertyItem.get();
  engine::Node* content = mScrollContent.get();
  // The text node found in the list serves as the pattern for the lines.
  if (templ && content) ShowTextLines(*content, templ->node(), lines);
}

void UseItemUI::SetType(int32_t id) {
  findNodes();
  ItType = id;
  // The button's caption follows the branch OnSureIteam will take: take along for BackPackKind,
  // use for other kinds.
  if (engine::Text* label = FindComponent<engine::Text>(*this, "Btn_Use/Label"))
    label->setText(id == ChooseGoodsUI::BackPackKind ? "带上" : "使用");
}

void UseItemUI::OnSureIteam() {
  SoundMgr::Ins().PlayEff("Click");
  BaseUIMgr* ui = BaseUIMgr::Ins();
  Goods* goods = GlobalData::Ins().GetGoodsSys().FindSaveGoods(ItGods);
  // Kind and slot are copied before backWindow, and no member is read after it, so the rest does
  // not depend on the closed window.
  const int32_t kind = ItType;
  const int32_t slot = IteamID;
  backWindow(true);
  // Goods that can't be found just close the pop-up, with nothing used or reserved.
  if (!ui || !goods) return;
  if (kind == ChooseGoodsUI::BackPackKind) {
    if (BaseWindow* chooser = ui->getDicWindow(UINames::ChooseGoods_UI)) chooser->backWindow(true);
    if (auto* screen = dynamic_cast<SetAttributeUI*>(ui->getDicWindow(UINames::SetAttribute_UI)))
      screen->SetGoods(slot, *goods);
    return;
  }
  GlobalData& data = GlobalData::Ins();
  // Raised before the broadcast, so listeners that read the counter see this use included.
  data.mNpcUesGoods = static_cast<int16_t>(data.mNpcUesGoods + 1);
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::NpcUseGoodsEvent);
  // The effect is applied while the unit is still counted; only then is it taken off.
  goods->DoUseDan();
  goods->addNum(-1);
  if (auto* chooser = dynamic_cast<ChooseGoodsUI*>(ui->getDicWindow(UINames::ChooseGoods_UI)))
    chooser->RePack();
  if (auto* team = dynamic_cast<TeamUI*>(ui->getDicWindow(UINames::Team_UI))) team->Show(false);
}

}  // namespace tl
