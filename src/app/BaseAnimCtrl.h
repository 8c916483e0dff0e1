// The animation controller an actor may carry on its child "model" (the action framework's; the
// text game's actors have none). State ends and pausing reach animations through it.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace tl {

class BaseAnimCtrl : public engine::Component {
 public:
  // A skeletal-animation controller rather than a plain animator.
  virtual bool isSkeletal() const = 0;
  // The animation of that name has played to its end.
  virtual bool isAnimFinished(std::string_view animName) const = 0;
  virtual void setSpeed(float speed) = 0;
};

}  // namespace tl
