#include "run/BaseDirector.h"

#include "app/AppMgr.h"

namespace tl {

void BaseDirector::createFSM() {
  if (mFirstState.empty()) mFirstState = INIT;
  addState(std::string(INIT), [this] { initStart(); }, {}, {});
  for (const std::string_view phase :
       {START, FIGHT, FIGHT_WAIT_WIN, WIN, FIGHT_WAIT_LOSE, LOSE, COVER_IN})
    addState(std::string(phase), {}, {}, {});
}

void BaseDirector::initStart() {
  if (AppMgr* app = AppMgr::Ins()) app->setDirector(this);
}

}  // namespace tl
