// HttpDriver: the component that gives HttpManager its per-frame work (the online-time beat over
// the frame's game time, and the answers that have arrived). The composition root puts one on the
// application root; when it ends, the requests still in flight are dropped without callbacks.
#pragma once

#include "engine/Component.h"

namespace tl {

class HttpDriver : public engine::Component {
 protected:
  void update() override;
  void onDestroy() override;
};

}  // namespace tl
