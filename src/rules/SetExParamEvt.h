// SetExParamEvt: applies the value operation of its row ("locationParams", "valueParams",
// "setType"). Run with a trigger it works the other way round (Add and Dec swapped).
#pragma once

#include "rules/BaseEvent.h"

namespace tl {

class SetExParamEvt : public BaseEvent {
 public:
  using BaseEvent::BaseEvent;

  void DoEvent(BaseObj* trigger) override;
};

}  // namespace tl
