// BaseDirector: the base of run directors, a scene actor whose state machine runs a scene. Its
// first state is "INIT" unless the scene names another; entering "INIT" makes it the
// application's current director. The other states are the phases of a scene; a text run only
// passes through "START", and the fight phases do nothing until a director gives them a role.
#pragma once

#include <string_view>

#include "app/BaseActor.h"

namespace tl {

class BaseDirector : public BaseActor {
 public:
  static constexpr std::string_view INIT = "INIT";
  static constexpr std::string_view START = "START";
  static constexpr std::string_view FIGHT = "FIGHT";
  static constexpr std::string_view FIGHT_WAIT_WIN = "FIGHT_WAIT_WIN";
  static constexpr std::string_view WIN = "WIN";
  static constexpr std::string_view FIGHT_WAIT_LOSE = "FIGHT_WAIT_LOSE";
  static constexpr std::string_view LOSE = "LOSE";
  static constexpr std::string_view COVER_IN = "COVER_IN";

 protected:
  void createFSM() override;
  // Entering "INIT".
  virtual void initStart();
};

}  // namespace tl
