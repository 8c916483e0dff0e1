// A countdown shown as "HH:MM:SS" in its text field.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tl {

class TimeTicketItem : public engine::Component {
 public:
  engine::Handle<engine::Text> mTimeTxt;

  // Shows the seconds rounded to a whole second; hours do not wrap.
  void refresh(float sec);
};

}  // namespace tl
