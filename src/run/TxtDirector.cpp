#include "run/TxtDirector.h"

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "rules/EventMgr.h"
#include "rules/ValueTypes.h"
#include "run/TxtGameWorldEvt.h"
#include "tables/ExcelTools.h"

namespace tl {

void TxtDirector::createFSM() {
  BaseDirector::createFSM();
  mIsHeroLive = -1;
}

void TxtDirector::Init(HeroData* hero, WorldData* world) {
  mHero = hero;
  mWorld = world;
  reInit(true);
}

void TxtDirector::reInit(bool /*initPlayer*/) {
  EventMgr* registry = EventMgr::Ins();
  if (registry) registry->ClearEvts();
  Singleton<BroadcastMgr>::Ins().ClearWillList();
  // The world's own events once more, after every other event has been reset.
  if (registry && mWorld) {
    if (const ExcelTools::Page* rows = ExcelTools::getPageData(mWorld->mWorldEvtName))
      for (const UniversData& row : *rows) registry->GetEvt(row.getID()).Clear();
  }
  mCurRound = 0;
  mCurDialogEvt = nullptr;
}

void TxtDirector::SetCurRound(int32_t setType, int32_t value) {
  const int32_t before = mCurRound;
  switch (static_cast<SetValueTypeEnum>(setType)) {
    case SetValueTypeEnum::Set:
      mCurRound = value;
      break;
    case SetValueTypeEnum::Add:
      mCurRound += value;
      break;
    case SetValueTypeEnum::Dec:
      mCurRound -= value;
      break;
    default:
      return;
  }
  if (mCurRound > before && mHero) mHero->SpendRound(mCurRound - before);
}

void TxtDirector::SetCurDialogEvt(TxtGameWorldEvt* evt) {
  if (mCurDialogEvt) {
    const int32_t passed = mCurDialogEvt->mLiveRound;
    mCurRound += passed;
    if (mHero) mHero->SpendRound(passed);
  }
  mCurDialogEvt = evt;
  if (evt)
    Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::NextEvt, {mCurRound, evt->GetID()});
}

}  // namespace tl
