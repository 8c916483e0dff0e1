// PlaySoundEvt: by "type", plays (0) or stops (2) the music, plays (1) or stops (3) the effect
// "name", or vibrates (50).
#pragma once

#include <string_view>

#include "rules/BaseEvent.h"

namespace tl {

class PlaySoundEvt : public BaseEvent {
 public:
  static constexpr std::string_view PROPERTY_TYPE = "type";
  static constexpr std::string_view PROPERTY_NAME = "name";

  using BaseEvent::BaseEvent;

  void DoEvent(BaseObj* trigger) override;
};

}  // namespace tl
