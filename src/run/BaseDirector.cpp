#include "run/BaseDirector.h"

#include "app/AppMgr.h"

namespace tl {

void BaseDirector::createFSM() {
  if (mFirstState.empty()) mFirstState = INIT;
  addState(std::string(INIT), [this] { initStart(); }, {}, {});
}

void BaseDirector::initStart() {
  if (AppMgr* app = AppMgr::Ins()) app->setDirector(this);
}

}  // namespace tl
