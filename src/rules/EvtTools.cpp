/*
 * Runs events for callers that hold ids or ready lists. The calls by id need an initialised
 * EventMgr and raise MissingKeyError without one, while the calls by list run the events directly.
 */
#include "rules/EvtTools.h"

#include <typeinfo>

#include "rules/EventMgr.h"
#include "rules/TxtGameWorldEvt.h"
#include "util/Errors.h"

namespace tl {

namespace {

EventMgr& registry() {
  EventMgr* mgr = EventMgr::Ins();
  if (!mgr) throw MissingKeyError("EvtTools 没有事件管理器!");
  return *mgr;
}

}  // namespace

void EvtTools::DoEvt(int32_t id) {
  EventMgr& mgr = registry();
  mgr.DoEvent(nullptr, mgr.GetEvt(id));
}

void EvtTools::DoEvents(std::span<const int32_t> evtsID, BaseObj* trigger) {
  // Returns before the registry is asked for, so an empty list works without one.
  if (evtsID.empty()) return;
  EventMgr& mgr = registry();
  // Ids are looked up one by one, so an unknown id throws after the events before it have run.
  for (const int32_t id : evtsID) mgr.DoEvent(trigger, mgr.GetEvt(id));
}

void EvtTools::doEvents(const std::vector<BaseEvent*>& evts, BaseObj* trigger) {
  for (BaseEvent* evt : evts) evt->DoEvent(trigger);
}

TxtGameWorldEvt* EvtTools::DoDialogEvents(const std::vector<BaseEvent*>& evts, BaseObj* trigger) {
  TxtGameWorldEvt* first = nullptr;
  for (BaseEvent* evt : evts) {
    evt->DoEvent(trigger);
    // Exactly the dialog class: a subclass of it is not a dialog step of its own.
    const BaseEvent& ran = *evt;
    if (!first && typeid(ran) == typeid(TxtGameWorldEvt)) {
      first = static_cast<TxtGameWorldEvt*>(evt);
    }
  }
  return first;
}

}  // namespace tl
