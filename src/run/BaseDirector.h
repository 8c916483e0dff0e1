// BaseDirector: the base of run directors, a scene actor whose state machine runs a scene. Its
// first state is "INIT" unless the scene names another; entering "INIT" makes it the
// application's current director. "START" leads to "FIGHT" after mFirstWaitSec seconds (a
// director may go on at once), "FIGHT_WAIT_WIN" to "WIN" after mWinSec and "FIGHT_WAIT_LOSE" to
// "LOSE" after mLoseSec; a negative wait never ends. "WIN", "LOSE", "COVER_IN" and "FIGHT" give
// a text run nothing to do.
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

  // Seconds of the director's own clock spent in a state before the next one (set in the
  // scene); negative: the state does not end by itself.
  float mWinSec = 0;
  float mLoseSec = 0;
  float mFirstWaitSec = 0;

  // Back to "START" after a won or a lost phase.
  void endWin();
  void endLose();
  bool isFight() const { return isState(FIGHT); }
  bool isWin() const { return isState(WIN) || isState(FIGHT_WAIT_WIN); }

 protected:
  void createFSM() override;
  // Entering "INIT".
  virtual void initStart();
  // Entering "START": the base waits mFirstWaitSec seconds, then "FIGHT".
  virtual void startStart();

 private:
  // The state just entered ends after sec seconds with a change to next.
  void changeAfter(float sec, std::string_view next);
};

}  // namespace tl
