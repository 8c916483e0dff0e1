/*
 * Draws one hero entry of the team list and carries out its button presses. The entry keeps the
 * hero's id rather than the HeroData passed to Show, and the handlers work from that id when a
 * button is pressed. Show picks the visible buttons from the hero's unlock flag and the list's
 * mode; the handlers then change the current hero or open the matching window through BaseUIMgr.
 */
#include "ui/team/NpcItem.h"

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/menu/MainUI.h"
#include "ui/setup/ChooseGoodsUI.h"
#include "ui/setup/SetupPictures.h"
#include "ui/team/DNAUI.h"
#include "ui/team/NpcUnLockUI.h"
#include "ui/team/TeamNames.h"

namespace tl {

namespace {

// Quietly does nothing while the main menu is not open or its window is of another type.
void closeMoneyList() {
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (auto* menu = dynamic_cast<MainUI*>(ui->getDicWindow(UINames::Main_UI)))
      menu->CloseMoneyList();
}

void setShown(engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->node().setActive(shown);
}

}  // namespace

HeroData* NpcItem::hero() const {
  return GlobalData::Ins().GetHero(mData);
}

void NpcItem::findNodes() {
  if (mFound) return;
  // Set before the lookups, so the second of DoStart and Show to arrive neither searches again nor
  // binds a button twice. A node that was missing the first time is not looked for again.
  mFound = true;
  mTxtBody = FindComponent<engine::Text>(*this, "Body/Text");
  mTxtCharm = FindComponent<engine::Text>(*this, "Charm/Text");
  mTxtIQ = FindComponent<engine::Text>(*this, "IQ/Text");
  mTxtLuck = FindComponent<engine::Text>(*this, "Luck/Text");
  mTxtName = FindComponent<engine::Text>(*this, "Name");
  mIcon = FindComponent<engine::Image>(*this, "Icon");
  mBtnUP = FindComponent<engine::Button>(*this, "Up");
  mBtnLock = FindComponent<engine::Button>(*this, "Lock");
  mBtnUnLock = FindComponent<engine::Button>(*this, "UnLock");
  mBtnSelNpc = FindComponent<engine::Button>(*this, "BtnSelNpc");
  // Gives each button the click sound followed by its member function; a button the template lacks
  // is left out.
  const auto bind = [this](engine::Handle<engine::Button>& button, void (NpcItem::*action)()) {
    if (engine::Button* b = button.get()) {
      RegistBtn(*b, [this, action](const BoxList&) {
        SoundMgr::Ins().PlayEff("Click");
        (this->*action)();
      });
    }
  };
  bind(mBtnUP, &NpcItem::OnStrengthen);
  bind(mBtnLock, &NpcItem::OnGenes);
  bind(mBtnUnLock, &NpcItem::OnUnlock);
  bind(mBtnSelNpc, &NpcItem::OnSelect);
}

void NpcItem::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

void NpcItem::Show(HeroData& data, bool isSel) {
  findNodes();
  mData = data.mID;
  if (engine::Text* name = mTxtName.get())
    name->setText(rowcells::stringOr(data.GetExcelData(), "name"));
  if (engine::Image* icon = mIcon.get()) ShowHeroPicture(data, *icon);
  // Unlocked with isSel true shows only "BtnSelNpc"; unlocked with isSel false shows "Up" and
  // "Lock"; a locked hero shows only "UnLock", whatever isSel is.
  setShown(mBtnSelNpc, data.mUnLock && isSel);
  setShown(mBtnUP, data.mUnLock && !isSel);
  setShown(mBtnLock, data.mUnLock && !isSel);
  setShown(mBtnUnLock, !data.mUnLock);
  // Must keep the order of StatTexts, because the loop pairs the two by index: index 1 is Charm
  // with parameter 1002, index 2 is IQ with parameter 1001.
  const std::array<engine::Text*, 4> texts = {mTxtBody.get(), mTxtCharm.get(), mTxtIQ.get(),
                                              mTxtLuck.get()};
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i]) continue;
    texts[i]->setText(data.mUnLock ? fmt::format("{}", data.GetExParamI(StatTexts[i].mParamID))
                                   : std::string(LockedText));
  }
}

void NpcItem::OnSelect() {
  GlobalData::Ins().SetCurHero(mData);
  // TeamUI closes the currency panel in its own back button handler, which this way out does not
  // go through, so it is closed here.
  closeMoneyList();
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (BaseWindow* team = ui->getDicWindow(UINames::Team_UI)) team->backWindow(true);
}

void NpcItem::OnUnlock() {
  HeroData* shown = hero();
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!shown || !ui) return;
  // The cast also yields null when no window came back, so Show runs only on a real unlock window.
  if (auto* unlock = dynamic_cast<NpcUnLockUI*>(ui->addWindowToTopLayer(UINames::NpcUnLock_UI, -1)))
    unlock->Show(*shown);
}

void NpcItem::OnGenes() {
  HeroData* shown = hero();
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!shown || !ui) return;
  if (auto* genes = dynamic_cast<DNAUI*>(ui->addWindowToTopLayer(UINames::DNA_UI, -1)))
    genes->Show(*shown);
  HttpManager::Ins().HttpEventHitPoint(TeamNames::UseGenes);
}

void NpcItem::OnStrengthen() {
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  closeMoneyList();
  auto* chooser =
      dynamic_cast<ChooseGoodsUI*>(ui->addWindowToMiddleLayer(UINames::ChooseGoods_UI, -1));
  // The id becomes the current hero before SetList fills the chooser, and does so even when the
  // chooser did not open.
  GlobalData::Ins().SetCurHero(mData);
  if (chooser) chooser->SetList(ChooseGoodsUI::StrengthenKind);
  HttpManager::Ins().HttpEventHitPoint(TeamNames::UseStrengthen);
}

}  // namespace tl
