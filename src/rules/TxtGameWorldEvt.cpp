/*
 * Reads a dialog event from its row and keeps its per-run counters. InitAfter enters it into its
 * group once the registry is loaded, Clear restores it for a new run, and DoEvent makes it current
 * and hands it to the run.
 */
#include "rules/TxtGameWorldEvt.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "rules/EventMgr.h"
#include "rules/RunPort.h"
#include "util/BaseDebug.h"

namespace tl {

TxtGameWorldEvt::TxtGameWorldEvt(const UniversData& data) : BaseEvent(data) {
  try {
    readCounters();
    mAppearRoundList = data.getIntArray(AppearRoundList);
    mNextEvtsParams = data.getIntArray2(NextEvtsParam);
    const StringListView captions = data.getStringArray(ChooseStr);
    if (!captions.empty()) {
      const List2View<int32_t> evtIDs = data.getIntArray2(ChooseEvtID);
      mChooseList.emplace();
      mChooseList->reserve(captions.size());
      // Captions and id lists pair by position; with 3 captions and 2 id lists the third choice
      // gets no events.
      for (size_t i = 0; i < captions.size(); ++i)
        mChooseList->emplace_back(captions[i],
                                  i < evtIDs.size() ? evtIDs[i] : std::span<const int32_t>());
    }
  } catch (const std::exception& e) {
    BaseDebug::printError(fmt::format(
        "TxtGameWorldEvt.TxtGameWorldEvt(UniversData data) 对话事件初始化报错! 事件ID:{} === {}",
        mID, e.what()));
  }
}

void TxtGameWorldEvt::readCounters() {
  mLiveRound = mData->GetInt(LiveRound);
  mCanDoCount = mData->GetInt(CanDoTimes);
}

int32_t TxtGameWorldEvt::GetGroupID() const {
  return mData->GetInt(GroupID);
}

std::string_view TxtGameWorldEvt::GetDialogStr() const {
  return mData->getString(Dialog);
}

const std::vector<GoodsPrice*>& TxtGameWorldEvt::GetPrice() {
  // The optional tells "not looked up yet" from "no rewards", so an empty result is kept too. The
  // returned reference holds until Clear.
  if (!mPrices)
    mPrices = GlobalData::Ins().GetGoodsSys().getGoodsPrices(mData->getIntArray(PropertyPrice));
  return *mPrices;
}

void TxtGameWorldEvt::Clear() {
  // A draw may have dropped this event from its group list, so it is put back here.
  if (EventMgr* registry = EventMgr::Ins()) registry->AddToDialogEvtGroup(*this, true);
  readCounters();
  // Looked up again in the run: the game data may have been rebuilt since.
  mPrices.reset();
}

void TxtGameWorldEvt::InitAfter() {
  if (EventMgr* registry = EventMgr::Ins()) registry->AddToDialogEvtGroup(*this, false);
}

void TxtGameWorldEvt::DoEvent(BaseObj* /*trigger*/) {
  RunPort* run = RunPort::Current();
  if (run) run->SetCurDialogEvt(this);
  // A count of 2 falls to 1, then 0, where CanDoEvt turns false; -1 stays as it is. The run is
  // shown the event with the count already lowered.
  if (mCanDoCount > 0) --mCanDoCount;
  if (run) run->ShowDialog(*this);
}

}  // namespace tl
