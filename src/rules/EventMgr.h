// EventMgr: the registry of all events. It builds one event per row of the "Event" workbook (the
// class named by the page name up to its first "_"), resolves the references between them, keeps
// the dialog events of each dialog group and resets the events for a new run. Owned by AppMgr;
// Ins() is the registry most recently initialised.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rules/BaseEvent.h"
#include "tables/UniversData.h"

namespace tl {

class BaseObj;
class TxtGameWorldEvt;

class EventMgr {
 public:
  // The workbook of the events.
  static constexpr std::string_view EventExcelName = "Event";

  EventMgr() = default;
  // A destroyed registry is no longer Ins().
  ~EventMgr();
  EventMgr(const EventMgr&) = delete;
  EventMgr& operator=(const EventMgr&) = delete;

  // The registry most recently initialised, or nullptr.
  static EventMgr* Ins() { return mIns; }

  // Becomes Ins() and builds the events.
  void Init();
  // Every event, page by page and row by row (a repeated id is reported and the first kept),
  // then the empty group map, then InitAfter.
  void InitEvents();
  // InitAfter of every event, in load order.
  void InitAfter();

  // An unknown id raises MissingKeyError "EventMgr.GetEvt 无对应事件! id:" + id.
  BaseEvent& GetEvt(int32_t id);
  // The events of the ids, in order; empty for none.
  std::vector<BaseEvent*> GetEvtArray(std::span<const int32_t> idArray);
  std::vector<std::vector<BaseEvent*>> GetEvtArray2(List2View<int32_t> idArrays);

  // Appends evt to the list of its group unless it is there already (reported unless
  // canAddRepeat). Membership is answered from a set kept beside each list, rebuilt from the list
  // when a caller has shortened it.
  void AddToDialogEvtGroup(TxtGameWorldEvt& evt, bool canAddRepeat);
  // The registry's own list of the group (made empty on first use); callers may shorten it.
  std::vector<TxtGameWorldEvt*>& GetDialogGroupEvt(int32_t groupID);

  // One row of an event page that lists a round in "appearRoundList": the row's id and the
  // registry's dialog event of that id (nullptr when the id's event is of another class; mKnown
  // is false when the registry has no event of the id).
  struct RoundEvt {
    int32_t mID = 0;
    TxtGameWorldEvt* mEvt = nullptr;
    bool mKnown = false;
  };
  // Round → the rows of one page listing it, in page order (a row once, however often it lists
  // the round).
  using RoundIndex = std::unordered_map<int32_t, std::vector<RoundEvt>>;
  // The round index of a page of the event workbook, made when the events are built; nullptr for
  // a page without rows or without an int[] column "appearRoundList".
  const RoundIndex* GetRoundIndex(std::string_view pageName) const;

  // Clear of every event, in load order.
  void ClearEvts();
  void DoEvents(BaseObj* owner, const std::vector<BaseEvent*>& evts);
  void DoEvent(BaseObj* owner, BaseEvent& evt);

  std::map<int32_t, std::unique_ptr<BaseEvent>> mTotalEvtDic;
  std::map<int32_t, std::vector<TxtGameWorldEvt*>> mDialogEvtGroupDic;

 private:
  static inline EventMgr* mIns = nullptr;
  // The events in load order (pages in workbook order, rows in page order).
  std::vector<BaseEvent*> mLoadOrder;
  // Beside each list of mDialogEvtGroupDic: its members, while the sizes agree.
  std::unordered_map<int32_t, std::unordered_set<const TxtGameWorldEvt*>> mDialogGroupMembers;
  std::map<std::string, RoundIndex, std::less<>> mRoundIndexes;

  void buildRoundIndexes();
};

}  // namespace tl
