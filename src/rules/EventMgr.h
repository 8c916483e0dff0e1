// EventMgr: the registry of all events. It builds one event per row of the "Event" workbook (the
// class named by the page name up to its first "_"), resolves the references between them, keeps
// the dialog events of each dialog group and resets the events for a new run. Owned by AppMgr;
// Ins() is the registry most recently initialised.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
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
  // canAddRepeat).
  void AddToDialogEvtGroup(TxtGameWorldEvt& evt, bool canAddRepeat);
  // The registry's own list of the group (made empty on first use); callers may shorten it.
  std::vector<TxtGameWorldEvt*>& GetDialogGroupEvt(int32_t groupID);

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
};

}  // namespace tl
