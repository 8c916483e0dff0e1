/*
 * Moves a run's story from one dialog event to the next and watches for the hero's death. DoNext
 * runs the start events first and afterwards scans the current event's successor entries: runEntry
 * handles each one, and drawByRound picks a random event when an entry asked for a draw. Leaving
 * an event is what lets its rounds pass, and those rounds steer later gates and draws. Life
 * changes arrive by broadcast and count only while the death check is armed. reInit puts this
 * shared state back for a new run.
 */
#include "run/TxtDirector.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/AppMgr.h"
#include "app/BaseObj.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "rules/EventMgr.h"
#include "rules/EvtTools.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTypes.h"
#include "run/DialogView.h"
#include "run/RescueView.h"
#include "run/RunSession.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// An event list whose first id is this ends the scan once it has run.
constexpr int32_t kScanStopEvt = 13001002;
constexpr int32_t kRescueGeneType = 1;

// A negative first value selects the form of a successor entry; 0 or more means a plain list of
// event ids. RoundGate is followed by round and event; GroupDraw by group, a mode and, optionally,
// round and event; Rescue by a switch, the refusal event and the rescue event.
enum EntryForm : int32_t { RoundGate = -1, GroupDraw = -2, Rescue = -3 };

}  // namespace

TxtDirector* TxtDirector::Current() {
  const AppMgr* app = AppMgr::Ins();
  return app ? app->getDirector<TxtDirector>() : nullptr;
}

void TxtDirector::createFSM() {
  BaseDirector::createFSM();
  mIsHeroLive = HeroLive::Unarmed;
}

void TxtDirector::startStart() {
  DoNext(nullptr);
  changeState(FIGHT);
}

void TxtDirector::RegistListen() {
  addListen(BroadcastEnum::HeroHPChange, [this](const BoxList&) { JudgeHeroDying(); });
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
  // Round 0 together with no current dialog is what lets DoNext run the start events again.
  mCurRound = 0;
  mCurDialogEvt = nullptr;
  mIsHeroLive = HeroLive::Unarmed;
  mDeathCount = 0;
  mRescueOffer.reset();
}

void TxtDirector::SetCurRound(SetValueTypeEnum setType, int32_t value) {
  const int32_t before = mCurRound;
  switch (setType) {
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
  // Only a rise reaches the hero: setting 12 from 10 spends 2 rounds, while going back spends
  // none.
  if (mCurRound > before && mHero) mHero->SpendRound(mCurRound - before);
}

void TxtDirector::SetCurDialogEvt(TxtGameWorldEvt* evt) {
  if (mCurDialogEvt) {
    // An event's rounds pass when it is replaced, not when it is shown. One with 3 rounds shown at
    // round 5 stays at 5, and the broadcast for its successor carries 8.
    const int32_t passed = mCurDialogEvt->mLiveRound;
    mCurRound += passed;
    if (mHero) mHero->SpendRound(passed);
  }
  mCurDialogEvt = evt;
  if (evt)
    Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::NextEvt, {mCurRound, evt->GetID()});
}

void TxtDirector::ShowDialog(TxtGameWorldEvt& evt) {
  DialogView* view = RunSession::Active();
  // A dialog window is looked for only when no session takes the paragraphs.
  if (!view) view = openDialogView();
  if (view) view->AddDialog(evt);
}

void TxtDirector::OfferRescue(int32_t nextId, int32_t downID) {
  // Stored even when no rescue window is found, so a session can still answer the offer.
  mRescueOffer = RescueOffer{nextId, downID};
  const WindowPort* windows = WindowPort::Get();
  if (auto* view =
          dynamic_cast<RescueView*>(windows ? windows->FindWindow(UINames::ReBack_UI) : nullptr))
    view->SetNextId(nextId, downID);
}

std::vector<BaseEvent*> TxtDirector::GetStartEvents() const {
  if (!mWorld) return {};
  return mWorld->mStartEvts;
}

std::vector<GoodsPrice*> TxtDirector::GetCurEvtPrice() const {
  if (!mCurDialogEvt) return {};
  return mCurDialogEvt->GetPrice();
}

std::vector<TxtGameWorldEvt*> TxtDirector::GetWorldEvtsByRound(int32_t round) const {
  std::vector<TxtGameWorldEvt*> drawable;
  EventMgr* registry = EventMgr::Ins();
  if (!registry || !mWorld) return drawable;
  if (const EventMgr::RoundIndex* index = registry->GetRoundIndex(mWorld->mWorldEvtName)) {
    const auto it = index->find(round);
    // No event lists this round, so there is nothing to draw.
    if (it == index->end()) return drawable;
    for (const EventMgr::RoundEvt& entry : it->second) {
      // Fails as the lookup by id does.
      if (!entry.mKnown) registry->GetEvt(entry.mID);
      if (entry.mEvt && entry.mEvt->CanDoEvt()) drawable.push_back(entry.mEvt);
    }
    return drawable;
  }
  // A page the registry keeps no round index of.
  const ExcelTools::Page* rows = ExcelTools::getPageData(mWorld->mWorldEvtName);
  if (!rows) return drawable;
  for (const UniversData& row : *rows) {
    const std::span<const int32_t> rounds = row.getIntArray(PropertyEvtAppearRoundList);
    if (std::ranges::find(rounds, round) == rounds.end()) continue;
    auto* evt = dynamic_cast<TxtGameWorldEvt*>(&registry->GetEvt(row.getID()));
    if (evt && evt->CanDoEvt()) drawable.push_back(evt);
  }
  return drawable;
}

void TxtDirector::DoChooseEvt(std::span<const int32_t> evtIDList) {
  EvtTools::DoEvents(evtIDList, nullptr);
}

void TxtDirector::DoNext(BaseObj* /*trigger*/) {
  if (!mCurDialogEvt) {
    // Past round 0 a tap without a current dialog does nothing, so the start events do not run
    // again.
    if (mCurRound <= 0) EvtTools::DoDialogEvents(GetStartEvents(), nullptr);
    return;
  }
  if (mIsHeroLive == HeroLive::Unarmed) {
    // The check stays off until the first tap with a dialog current; arming it also catches life
    // lost before then.
    ArmDeathCheck();
    // The death event is shown; the story goes on from it at the next tap.
    if (mIsHeroLive == HeroLive::Dead) return;
  }
  // A dialog with choices goes on through DoChooseEvt, so a tap cannot skip the choice.
  if (mCurDialogEvt->mChooseList) return;
  // The rules of the event current when the scan began, even if an entry makes another current.
  const List2View<int32_t> entries = mCurDialogEvt->GetNextDialogEvtList();
  if (entries.empty()) return;
  // Without a value no entry asked for a draw by round; an empty set asks for one among all
  // drawable events, a filled set limits it to those ids. A later entry replaces what an earlier
  // one set.
  std::optional<std::unordered_set<int32_t>> filter;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::span<const int32_t> entry = entries[i];
    if (entry.empty()) continue;
    if (runEntry(entry, filter)) return;
    // Breaks instead of returning, so a draw asked for by an earlier entry still takes place.
    if (entry[0] == kScanStopEvt) break;
  }
  if (filter) drawByRound(*filter);
}

bool TxtDirector::runEntry(std::span<const int32_t> entry,
                           std::optional<std::unordered_set<int32_t>>& filter) {
  // For values the entry must have: a short entry throws instead of being read past its end.
  const auto at = [&](size_t i) -> int32_t {
    if (i < entry.size()) return entry[i];
    throw MissingKeyError(fmt::format("TxtDirector.DoNext 后续事件参数不全! 事件ID:{}",
                                      mCurDialogEvt ? mCurDialogEvt->GetID() : 0));
  };
  if (entry[0] >= 0) {
    // The whole entry is a list of events to run, and the scan goes on to the next entry.
    EvtTools::DoEvents(entry, nullptr);
    return false;
  }
  switch (entry[0]) {
    case RoundGate:
      // With -1, 20, 501 event 501 runs from round 20 on and ends the scan; at round 19 the empty
      // filter asks for an unrestricted draw by round.
      if (mCurRound >= at(1)) {
        EvtTools::DoEvt(at(2));
        return true;
      }
      filter.emplace();
      return false;
    case GroupDraw: {
      const int32_t groupID = at(1);
      std::vector<TxtGameWorldEvt*>& group = EventMgr::Ins()->GetDialogGroupEvt(groupID);
      // group is a reference, so this shortens the list EventMgr hands out, not a copy of it.
      std::erase_if(group, [](const TxtGameWorldEvt* evt) { return !evt->CanDoEvt(); });
      filter.emplace();
      filter->reserve(group.size());
      for (const TxtGameWorldEvt* evt : group) filter->insert(evt->GetID());
      // Any mode but 0 uses the group only as a filter for the draw by round; 0 picks from the
      // group right here, whatever rounds its events list.
      if (at(2) != 0) return false;
      // The optional pair ends the random phase: with -2, 7, 0, 30, 900 group 7 is drawn from
      // until round 29, and from round 30 event 900 runs instead.
      if (entry.size() > 3 && mCurRound >= entry[3]) {
        EvtTools::DoEvt(at(4));
      } else if (group.empty()) {
        BaseDebug::printError(fmt::format("TxtDirector.DoNext 无可随机事件! 组别id:{}", groupID));
      } else {
        group[MyTools::getRandom(static_cast<int>(group.size()))]->DoEvent(nullptr);
      }
      return true;
    }
    case Rescue: {
      // Any switch value but 1 ends the scan without an offer or an event.
      if (at(1) != 1) return true;
      const int32_t refusal = at(2);
      const int32_t rescue = at(3);
      if (mHero && mHero->GetHeroDnaTypeLockState(kRescueGeneType)) {
        // Opened before the offer is made, because OfferRescue looks for the open window to hand
        // it both ids.
        WindowPort::Open(UINames::TOP_LAYER, UINames::ReBack_UI, -1);
        OfferRescue(rescue, refusal);
      } else {
        EvtTools::DoEvt(refusal);
      }
      return true;
    }
    default:
      return false;
  }
}

void TxtDirector::drawByRound(const std::unordered_set<int32_t>& filter) {
  std::vector<TxtGameWorldEvt*> drawable = GetWorldEvtsByRound(mCurRound);
  // An empty filter means no restriction, not that nothing may be drawn.
  if (!filter.empty()) {
    std::erase_if(drawable,
                  [&filter](const TxtGameWorldEvt* evt) { return !filter.contains(evt->GetID()); });
  }
  if (drawable.empty()) {
    BaseDebug::printError(
        fmt::format("TxDirector.DoNext 没有可执行的下一事件! 当前回合数:{}", mCurRound));
    return;
  }
  drawable[MyTools::getRandom(static_cast<int>(drawable.size()))]->DoEvent(nullptr);
}

void TxtDirector::JudgeHeroDying() {
  if (mIsHeroLive != HeroLive::Armed) return;
  // The broadcast can also reach a director that is no longer the current one, which must not run
  // a death event.
  if (Current() != this) return;
  HeroData* hero = GlobalData::Ins().GetCurHero();
  if (!hero || hero->GetExParamI(HeroData::LifeID) > 0) return;
  // Set before the death event runs, so that life changes made by that event do not count as a
  // second death.
  mIsHeroLive = HeroLive::Dead;
  ++mDeathCount;
  if (mWorld) EvtTools::DoEvt(mWorld->GetExcelData()->GetInt(WorldDeadEvt));
}

void TxtDirector::ArmDeathCheck() {
  // Also leads back from Dead after a rescue. With life still at 0 or less the state is Dead again
  // on return, which DoNext tests for.
  mIsHeroLive = HeroLive::Armed;
  // Life that fell while the check was off broadcast no change since.
  JudgeHeroDying();
}

}  // namespace tl
