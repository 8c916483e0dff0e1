/*
 * Builds the director's state machine. A waiting state, when entered, gives itself a duration and
 * a callback that changes to the next state, so with mWinSec at 2 "FIGHT_WAIT_WIN" turns into
 * "WIN" after two seconds.
 */
#include "run/BaseDirector.h"

#include <string>

#include "app/AppMgr.h"

namespace tl {

void BaseDirector::createFSM() {
  if (mFirstState.empty()) mFirstState = INIT;
  addState(std::string(INIT), [this] { initStart(); }, {}, {});
  addState(std::string(START), [this] { startStart(); }, {}, {});
  addState(std::string(FIGHT_WAIT_WIN), [this] { changeAfter(mWinSec, WIN); }, {}, {});
  addState(std::string(FIGHT_WAIT_LOSE), [this] { changeAfter(mLoseSec, LOSE); }, {}, {});
  for (const std::string_view phase : {FIGHT, WIN, LOSE, COVER_IN})
    addState(std::string(phase), {}, {}, {});
}

void BaseDirector::initStart() {
  if (AppMgr* app = AppMgr::Ins()) app->setDirector(this);
}

void BaseDirector::startStart() {
  changeAfter(mFirstWaitSec, FIGHT);
}

void BaseDirector::endWin() {
  changeState(START);
}

void BaseDirector::endLose() {
  changeState(START);
}

// The callback keeps next as a view, not a copy. Callers pass the class's static constants, which
// outlive it; a view of a temporary string would dangle.
void BaseDirector::changeAfter(float sec, std::string_view next) {
  // Set at each entry: the scene may have changed the wait since the last one.
  if (BaseState* state = getCurState())
    state->setDuration(
        sec, [this, next](const BoxList&) { changeState(next); }, BoxValue());
}

}  // namespace tl
