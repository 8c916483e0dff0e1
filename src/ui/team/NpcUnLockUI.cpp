/*
 * Unlocks a hero by payment or by adverts, and both ways end in SetShowDNAUI. UnlockPanel draws
 * the window, takes the price and calls back: OnPaid after a payment, ADPrice after a completed
 * advert. Between those calls only the hero's id is kept, and the hero is looked up again each
 * time.
 */
#include "ui/team/NpcUnLockUI.h"

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "services/HttpManager.h"
#include "ui/BaseUIMgr.h"
#include "ui/setup/SetupPictures.h"
#include "ui/team/TeamNames.h"
#include "ui/team/TeamUI.h"

namespace tl {

namespace {

int32_t advertsNeeded(const HeroData& hero) {
  return rowcells::intOr(hero.GetExcelData(), "ADNum", 0);
}

}  // namespace

HeroData* NpcUnLockUI::hero() const {
  return GlobalData::Ins().GetHero(ItHero);
}

std::string_view NpcUnLockUI::AdvertName() const {
  return TeamNames::HeroAdvert;
}

void NpcUnLockUI::Show(HeroData& hero) {
  findNodes();
  ItHero = hero.mID;
  if (engine::Image* icon = mIcon.get()) ShowHeroPicture(hero, *icon);
  ShowPanel(rowcells::stringOr(hero.GetExcelData(), "name"),
            rowcells::stringOr(hero.GetExcelData(), "describe"), hero.mUnLock, hero.mHeroBuy,
            hero.mADNum, advertsNeeded(hero));
}

void NpcUnLockUI::update() {
  UnlockPanel::update();
  CanShow = false;
}

void NpcUnLockUI::OnPaid() {
  HttpManager::Ins().HttpEventHitPoint(TeamNames::HeroBought(ItHero));
  SetShowDNAUI();
}

void NpcUnLockUI::ADPrice() {
  HeroData* shown = hero();
  // An advert may complete when the hero is already unlocked; returning here keeps the saved count
  // as it is and the unlock from running a second time.
  if (!shown || shown->mUnLock) return;
  shown->mADNum = static_cast<int8_t>(shown->mADNum + 1);
  const int32_t needed = advertsNeeded(*shown);
  // With "ADNum" 3, the first and second adverts only redraw the label as 1/3 and 2/3; the third
  // makes 3 < 3 false and falls through to the unlock.
  if (shown->mADNum < needed) {
    ShowAdvertCount(shown->mADNum, needed);
    return;
  }
  SetShowDNAUI();
  HttpManager::Ins().HttpEventHitPoint(TeamNames::HeroByAdverts(shown->mID));
}

void NpcUnLockUI::SetShowDNAUI() {
  GlobalData& data = GlobalData::Ins();
  // The flag has to be set before the refresh below, since the list entries choose their buttons
  // and texts from it.
  if (HeroData* shown = hero()) shown->mUnLock = true;
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (auto* team = dynamic_cast<TeamUI*>(ui->getDicWindow(UINames::Team_UI))) team->Refresh();
  CanShow = true;
  data.mNpcUnLockNum = static_cast<int16_t>(data.mNpcUnLockNum + 1);
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::NpcUnLockEvent);
  backWindow(true);
}

}  // namespace tl
