/*
 * Finds the run by casting the application's current director, giving nullptr if any link is
 * missing.
 */
#include "rules/RunPort.h"

#include "app/AppMgr.h"

namespace tl {

RunPort* RunPort::Current() {
  const AppMgr* app = AppMgr::Ins();
  return app ? dynamic_cast<RunPort*>(app->mDirector.get()) : nullptr;
}

}  // namespace tl
