// The life state of a scene object (BaseObj).
#pragma once

#include <cstdint>

namespace tl {

enum class LIVE_TYPE : int32_t {
  Destroy = 0,
  SLEEP = 1,
  INIT = 2,
  NORMAL = 3,
  DYING = 4,
  DEAD = 5
};

}  // namespace tl
