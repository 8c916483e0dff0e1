#include "services/HttpDriver.h"

#include "engine/Engine.h"
#include "services/HttpManager.h"

namespace tl {

void HttpDriver::update() {
  // Outside a fixed step this is the frame's game time: 0 while the time scale is 0.
  HttpManager::Ins().Update(engine().time().deltaTime());
}

void HttpDriver::onDestroy() {
  HttpManager::Ins().CancelRequests();
}

}  // namespace tl
