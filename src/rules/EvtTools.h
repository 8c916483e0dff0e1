// EvtTools: running events by id or by list through the event registry (EventMgr::Ins()).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tl {

class BaseEvent;
class BaseObj;
class TxtGameWorldEvt;

class EvtTools {
 public:
  EvtTools() = delete;

  // Runs the registered event with that id, with no trigger.
  static void DoEvt(int32_t id);
  // Runs the events of the ids in order, each with trigger; an empty list does nothing.
  static void DoEvents(std::span<const int32_t> evtsID, BaseObj* trigger);
  // Runs the given events in order.
  static void doEvents(const std::vector<BaseEvent*>& evts, BaseObj* trigger);
  // Runs every event in order; answers the first whose class is exactly TxtGameWorldEvt, or none.
  static TxtGameWorldEvt* DoDialogEvents(const std::vector<BaseEvent*>& evts, BaseObj* trigger);
};

}  // namespace tl
