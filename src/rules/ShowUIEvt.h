// ShowUIEvt: opens the window "winName" under "parentName" through the window port. The end
// screen first sends an analytics hit point named after the current world; for the rescue window
// the run in progress learns where the current dialog step continues.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/BaseEvent.h"

namespace tl {

class ShowUIEvt : public BaseEvent {
 public:
  static constexpr std::string_view ParentName = "parentName";
  static constexpr std::string_view WinName = "winName";

  static constexpr std::string_view EndWindow = "EndUI/EndUI";
  static constexpr std::string_view RescueWindow = "SettingUI/BackUI";

  using BaseEvent::BaseEvent;

  void DoEvent(BaseObj* trigger) override;

  // The hit point name of the end of a world; "0" for a world without one.
  static std::string_view EndHitPointName(int32_t worldID);
};

}  // namespace tl
