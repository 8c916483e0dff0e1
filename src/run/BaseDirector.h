// BaseDirector: the base of run directors, a scene actor whose state machine runs a scene. Its
// first state is "INIT" unless the scene names another; entering "INIT" makes it the
// application's current director.
#pragma once

#include <string_view>

#include "app/BaseActor.h"

namespace tl {

class BaseDirector : public BaseActor {
 public:
  static constexpr std::string_view INIT = "INIT";

 protected:
  void createFSM() override;
  // Entering "INIT".
  virtual void initStart();
};

}  // namespace tl
