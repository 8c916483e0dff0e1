/*
 * Drives one run for a front end, with or without windows. Start checks the setup and hands the
 * points and goods to RunSetup, whose director the session keeps; Tap, Begin and Choose then act
 * through that director and have no effect before it exists. What the run shows comes back through
 * AddDialog and waits in mParagraphs until TakeParagraphs empties it. Windows the run asks for
 * arrive in OnWindowAsked, which opens the shop or marks the end as due, while a rescue offer is
 * read from the director itself.
 */
#include "run/RunSession.h"

#include <fmt/format.h>

#include "app/TimerFactory.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/AchievementData.h"
#include "data/AchievementManager.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "rules/TxtGameWorldEvt.h"
#include "run/RunRescue.h"
#include "run/RunSetup.h"
#include "util/BaseDebug.h"

namespace tl {

RunSession::RunSession() {
  if (!mActive) mActive = this;
  mWatch = WindowPort::Watch([this](std::string_view path) { OnWindowAsked(path); });
}

RunSession::~RunSession() {
  // The watcher captured this, so it has to go before the object does.
  WindowPort::Unwatch(mWatch);
  // A second session never took the place of the first, so it must not clear it either.
  if (mActive == this) mActive = nullptr;
}

// ---- start ----------------------------------------------------------------------------------

bool RunSession::Start(const Setup& setup) {
  GlobalData& data = GlobalData::Ins();
  // Both refusals come before the first change, so a failed Start leaves the current world and
  // hero as they were.
  if (!data.GetTotalWorlds().contains(setup.mWorld) || !data.GetHeroDic().contains(setup.mHero)) {
    BaseDebug::printError(fmt::format("RunSession.Start 无对应世界或英雄! 世界:{} 英雄:{}",
                                      setup.mWorld, setup.mHero));
    return false;
  }
  if (const std::vector<int32_t> missing = RunSetup::NotOwned(setup.mCarried); !missing.empty()) {
    std::string ids;
    for (const int32_t id : missing) ids += fmt::format("{}{}", ids.empty() ? "" : ",", id);
    BaseDebug::printError(fmt::format("RunSession.Start 没有这些物品，不能带入! id:{}", ids));
    return false;
  }
  data.SetCurWorld(setup.mWorld);
  data.SetCurHero(setup.mHero);
  // The order matters: changeHe reads the hero that SetCurHero has just made current, and
  // StartGame writes base plus added points, so the spreading must be finished before it.
  RunSetup points;
  points.SetPoint(setup.mPool);
  points.changeHe();
  if (setup.mPoints) {
    for (int32_t i = 0; i < 4; ++i)
      points.AddPoint(i + 1, (*setup.mPoints)[static_cast<size_t>(i)]);
  } else {
    points.RandP();
  }
  mAdded = points.mAdd;
  mDirector = points.StartGame(setup.mCarried);
  return true;
}

// ---- paragraphs and choices -----------------------------------------------------------------

void RunSession::AddDialog(TxtGameWorldEvt& dialogEvt) {
  Paragraph paragraph;
  paragraph.mEvtID = dialogEvt.GetID();
  if (dialogEvt.GetLiveRound() > 0) paragraph.mTime = GameTools::GetCurTimeStr();
  paragraph.mText = std::string(dialogEvt.GetDialogStr());
  if (auto& choices = dialogEvt.GetChooseList()) {
    // One list is handed to each choice of the dialog, so that picking one can close those
    // connected to it.
    const auto shown = std::make_shared<DialogChooseContent::ChooseList>();
    for (DialogChooseContent& choice : *choices) choice.InitConnectChooseList(shown);
  }
  // Recorded before the rewards are granted: a reward that kills the hero shows the death event
  // from inside this call, and it comes after this paragraph.
  const size_t at = mParagraphs.size();
  mParagraphs.push_back(std::move(paragraph));
  ++mProgress;
  GrantedPrices granted = GrantDialogPrices(dialogEvt);
  // Reached by index, not by a reference kept from above: paragraphs added during the grant can
  // make the vector reallocate.
  mParagraphs[at].mGranted = std::move(granted);
}

std::vector<RunSession::Paragraph> RunSession::TakeParagraphs() {
  std::vector<Paragraph> taken;
  taken.swap(mParagraphs);
  return taken;
}

const TxtGameWorldEvt* RunSession::CurrentEvent() const {
  const TxtDirector* director = Director();
  return director ? director->GetCurDialogEvt() : nullptr;
}

bool RunSession::Begin() {
  TxtDirector* director = Director();
  if (!director || mStarted) return false;
  // Marked first: when a start event throws, the next tap moves on instead of beginning again.
  mStarted = true;
  director->changeState(BaseDirector::START);
  return true;
}

void RunSession::Tap() {
  TxtDirector* director = Director();
  if (!director) return;
  if (!mStarted) {
    // No DoNext follows here, since the director's start state already makes that first step
    // itself (startStart).
    Begin();
    return;
  }
  director->DoNext(nullptr);
}

std::vector<RunSession::Choice> RunSession::Choices() const {
  std::vector<Choice> choices;
  TxtDirector* director = Director();
  TxtGameWorldEvt* evt = director ? director->GetCurDialogEvt() : nullptr;
  if (!evt || !evt->GetChooseList()) return choices;
  for (const DialogChooseContent& choice : *evt->GetChooseList())
    choices.push_back({choice.mStr, choice.mCanPress});
  return choices;
}

bool RunSession::Choose(size_t i) {
  TxtDirector* director = Director();
  TxtGameWorldEvt* evt = director ? director->GetCurDialogEvt() : nullptr;
  if (!evt || !evt->GetChooseList() || i >= evt->GetChooseList()->size()) return false;
  DialogChooseContent& choice = (*evt->GetChooseList())[i];
  if (!choice.mCanPress) return false;
  // Pressed before its events run, because those may move the run on to another dialog.
  choice.DoPress();
  director->DoChooseEvt(choice.mEvtIDList);
  return true;
}

// ---- the shop -------------------------------------------------------------------------------

RunShop* RunSession::Shop() {
  // A roll sets the three offers together or none of them, so a shop whose first roll found no
  // goods is dropped here, the first time anyone asks for it.
  if (mShop && !mShop->HasOffer()) mShop.reset();
  return mShop ? &*mShop : nullptr;
}

RunShop::Result RunSession::Buy(int32_t i) {
  if (!Shop()) return RunShop::Result::NoOffer;
  const RunShop::Result result = mShop->Buy(i);
  // Shop() has dropped a shop without offers, so mShop holds a value here; too few points leave it
  // open for another pick.
  if (result != RunShop::Result::NotEnoughPoints) mShop.reset();
  return result;
}

RunShop::Result RunSession::Refresh() {
  if (!Shop()) return RunShop::Result::NoOffer;
  const RunShop::Result result = mShop->RefreshOrdinary();
  // Called for its effect: it drops the shop when no offers are left.
  Shop();
  return result;
}

void RunSession::LeaveShop() {
  mShop.reset();
}

// ---- the rescue -----------------------------------------------------------------------------

std::optional<TxtDirector::RescueOffer> RunSession::RescueOffered() const {
  const TxtDirector* director = Director();
  return director ? director->mRescueOffer : std::nullopt;
}

bool RunSession::AcceptRescue() {
  const std::optional<TxtDirector::RescueOffer> offer = RescueOffered();
  if (!offer) return false;
  if (!RescueIsFree()) {
    BaseDebug::printWarning(
        "RunSession.AcceptRescue: 时光回溯 needs a rewarded advert, and adverts are not available "
        "yet; no rescue");
    return false;
  }
  // Counted only after the check above: with one taken the rescue is still free and the count
  // becomes 2, so the next request stops at the advert.
  CountFreeRescue();
  TakeRescue(offer->mNextId);
  return true;
}

void RunSession::DeclineRescue() {
  if (const std::optional<TxtDirector::RescueOffer> offer = RescueOffered())
    RefuseRescue(offer->mDownID);
}

// ---- achievements ---------------------------------------------------------------------------

AchievementData* RunSession::Announced() const {
  return GlobalData::Ins().GetAchMgr().Announced();
}

void RunSession::ConfirmAchievement() {
  AchievementManager& achievements = GlobalData::Ins().GetAchMgr();
  AchievementData* shown = achievements.Announced();
  if (!shown) return;
  // Two layers: no value means the shown achievement was not queued, a null pointer means none
  // follows it, and a real pointer is the next one, whose reward is granted here.
  const std::optional<AchievementData*> next = achievements.ConfirmAnnounced(*shown);
  // One that is no longer queued has nothing left to confirm.
  if (!next) achievements.SetAnnounced(nullptr);
  if (next && *next) (*next)->GetAchRew();
}

// ---- the end --------------------------------------------------------------------------------

const RunEndResult* RunSession::Outcome() {
  // Settles early when a front end asks before the timer fires; the timer then finds nothing due.
  SettleIfDue();
  return mEnd ? &*mEnd : nullptr;
}

bool RunSession::Died() const {
  const TxtDirector* director = Director();
  // Counts deaths rather than testing the present life, so a rescue does not turn the answer back
  // to false.
  return director && director->mDeathCount > 0;
}

void RunSession::SettleIfDue() {
  if (!mEndDue) return;
  // Cleared before settling, so the timer and Outcome cannot both settle the same end.
  mEndDue = false;
  mEnd = SettleRunEnd();
}

void RunSession::OnWindowAsked(std::string_view path) {
  if (path == UINames::GetItem_UI) {
    // A new offer each time the shop opens.
    mShop.emplace();
  } else if (path == UINames::End_UI) {
    // Asking for the end screen again, while the end is due or already settled, schedules nothing
    // more.
    if (!mEnd && !mEndDue) {
      mEndDue = true;
      // The timer may fire after the session is gone. mAlive dies with the session, so the
      // callback tests it before touching this.
      std::weak_ptr<bool> alive = mAlive;
      TimerFactory::createDelayOnAppMgr(
          false, "RunSession.End", true, 0,
          [this, alive](const BoxList&) {
            if (!alive.expired()) SettleIfDue();
          },
          BoxValue());
    }
  } else if (path != UINames::ReBack_UI && path != UINames::AchieveUnlock_UI) {
    // Other windows do not move the story and leave mProgress unchanged.
    return;
  }
  ++mProgress;
}

}  // namespace tl
