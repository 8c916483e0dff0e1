// SystemIntEvt: a system action by "type"; type 0 saves the whole game state at once.
#pragma once

#include <string_view>

#include "rules/BaseEvent.h"

namespace tl {

class SystemIntEvt : public BaseEvent {
 public:
  static constexpr std::string_view PropertyType = "type";

  using BaseEvent::BaseEvent;

  void DoEvent(BaseObj* trigger) override;
};

}  // namespace tl
