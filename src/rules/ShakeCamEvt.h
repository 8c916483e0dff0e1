// ShakeCamEvt: hands its row to the shake of the scene camera. The game roots of the text run
// carry no camera that shakes, so running it changes nothing.
#pragma once

#include "rules/BaseEvent.h"

namespace tl {

class ShakeCamEvt : public BaseEvent {
 public:
  using BaseEvent::BaseEvent;
};

}  // namespace tl
