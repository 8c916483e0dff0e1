/*
 * Builds and owns the events of the workbook and answers lookups by id, dialog group and round.
 * Init publishes the registry, then InitEvents loads the rows, builds the round indexes and lets
 * the events resolve their references. Callers and events hold raw pointers into mTotalEvtDic, so
 * running InitEvents again invalidates them.
 */
#include "rules/EventMgr.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "rules/TxtGameWorldEvt.h"
#include "tables/ExcelTools.h"
#include "tables/TableObjects.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"

namespace tl {

EventMgr::~EventMgr() {
  // A newer registry may have taken over mIns, and destroying an older one must not clear it.
  if (mIns == this) mIns = nullptr;
}

void EventMgr::Init() {
  // Set before the build, because events reach the registry through Ins() in their InitAfter.
  mIns = this;
  InitEvents();
}

void EventMgr::InitEvents() {
  mTotalEvtDic.clear();
  mLoadOrder.clear();
  if (!ExcelTools::mExcelFilePageDic.contains(EventExcelName)) {
    BaseDebug::printWarning("EventMgr.InitEvents 没有事件表: " + std::string(EventExcelName));
  } else {
    for (const std::string& pageName : ExcelTools::getExcelFilePageNameList(EventExcelName)) {
      for (TableObjects::Obj& obj : TableObjects::CreateObjArrayByExcelPage(pageName)) {
        // The objects of a page share one class, so the first that is no event ends the page;
        // later pages still load.
        if (!dynamic_cast<BaseEvent*>(obj.get())) {
          BaseDebug::printError("EventMgr.InitEvents 表页的类不是事件! 表页:" + pageName);
          break;
        }
        std::unique_ptr<BaseEvent> evt(static_cast<BaseEvent*>(obj.release()));
        const int32_t id = evt->GetID();
        // Taken before the move below, which empties evt.
        BaseEvent* raw = evt.get();
        // On a repeated id the new event is destroyed, so raw must not reach mLoadOrder.
        if (!mTotalEvtDic.emplace(id, std::move(evt)).second) {
          BaseDebug::printError(fmt::format("EventMgr.InitEvents 事件id重复! id:{}", id));
          continue;
        }
        mLoadOrder.push_back(raw);
      }
    }
  }
  // The group lists point at the former events; they are emptied before InitAfter, where dialog
  // events add themselves again.
  mDialogEvtGroupDic.clear();
  mDialogGroupMembers.clear();
  buildRoundIndexes();
  InitAfter();
}

void EventMgr::buildRoundIndexes() {
  mRoundIndexes.clear();
  if (!ExcelTools::mExcelFilePageDic.contains(EventExcelName)) return;
  for (const std::string& pageName : ExcelTools::getExcelFilePageNameList(EventExcelName)) {
    const ExcelTools::Page* rows = ExcelTools::getPageData(pageName, true);
    if (!rows || rows->empty()) continue;
    // Every row of a page has the page's columns.
    if (rows->front().schema().find(IO_PARAM_TYPE::IntArray, TxtGameWorldEvt::AppearRoundList) < 0)
      continue;
    RoundIndex& index = mRoundIndexes[pageName];
    for (const UniversData& row : *rows) {
      RoundEvt entry{row.getID(), nullptr, false};
      if (const auto it = mTotalEvtDic.find(entry.mID); it != mTotalEvtDic.end()) {
        entry.mKnown = true;
        // Found by id, so a row with a repeated id points at the event kept first, even one from
        // another page.
        entry.mEvt = dynamic_cast<TxtGameWorldEvt*>(it->second.get());
      }
      const std::span<const int32_t> rounds = row.getIntArray(TxtGameWorldEvt::AppearRoundList);
      // For rounds 3, 5, 3 the last entry finds the 3 at position 0 and is skipped, leaving the
      // row once under 3 and once under 5.
      for (size_t i = 0; i < rounds.size(); ++i) {
        // A round listed twice lists the row once.
        if (std::find(rounds.begin(), rounds.begin() + static_cast<std::ptrdiff_t>(i), rounds[i]) !=
            rounds.begin() + static_cast<std::ptrdiff_t>(i))
          continue;
        index[rounds[i]].push_back(entry);
      }
    }
  }
}

const EventMgr::RoundIndex* EventMgr::GetRoundIndex(std::string_view pageName) const {
  const auto it = mRoundIndexes.find(pageName);
  return it == mRoundIndexes.end() ? nullptr : &it->second;
}

void EventMgr::InitAfter() {
  // Runs after all pages are loaded, so an event may refer to rows or pages that come later.
  for (BaseEvent* evt : mLoadOrder) evt->InitAfter();
}

BaseEvent& EventMgr::GetEvt(int32_t id) {
  const auto it = mTotalEvtDic.find(id);
  if (it == mTotalEvtDic.end()) {
    throw MissingKeyError(fmt::format("EventMgr.GetEvt 无对应事件! id:{}", id));
  }
  return *it->second;
}

std::vector<BaseEvent*> EventMgr::GetEvtArray(std::span<const int32_t> idArray) {
  std::vector<BaseEvent*> evts;
  evts.reserve(idArray.size());
  // One unknown id throws and the caller gets no list at all, not a shortened one.
  for (const int32_t id : idArray) evts.push_back(&GetEvt(id));
  return evts;
}

std::vector<std::vector<BaseEvent*>> EventMgr::GetEvtArray2(List2View<int32_t> idArrays) {
  std::vector<std::vector<BaseEvent*>> evts;
  evts.reserve(idArrays.size());
  for (size_t i = 0; i < idArrays.size(); ++i) evts.push_back(GetEvtArray(idArrays[i]));
  return evts;
}

void EventMgr::AddToDialogEvtGroup(TxtGameWorldEvt& evt, bool canAddRepeat) {
  const int32_t groupID = evt.GetGroupID();
  std::vector<TxtGameWorldEvt*>& group = GetDialogGroupEvt(groupID);
  std::unordered_set<const TxtGameWorldEvt*>& members = mDialogGroupMembers[groupID];
  // The list only ever shrinks behind the registry's back (a draw drops the spent events).
  if (members.size() != group.size()) {
    members.clear();
    members.insert(group.begin(), group.end());
  }
  // The insert is also the membership test, which avoids a search through the list.
  if (!members.insert(&evt).second) {
    if (!canAddRepeat) {
      BaseDebug::printError(
          fmt::format("EventMgr.AddToDialogEvtGroup 重复添加对话事件! {}", evt.GetID()));
    }
    return;
  }
  group.push_back(&evt);
}

std::vector<TxtGameWorldEvt*>& EventMgr::GetDialogGroupEvt(int32_t groupID) {
  return mDialogEvtGroupDic[groupID];
}

void EventMgr::ClearEvts() {
  for (BaseEvent* evt : mLoadOrder) evt->Clear();
}

void EventMgr::DoEvents(BaseObj* owner, const std::vector<BaseEvent*>& evts) {
  for (BaseEvent* evt : evts) DoEvent(owner, *evt);
}

void EventMgr::DoEvent(BaseObj* owner, BaseEvent& evt) {
  evt.DoEvent(owner);
}

}  // namespace tl
