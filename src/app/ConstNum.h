// Fixed numbers shared by the scene objects.
#pragma once

#include "engine/Vector3.h"

namespace tl {

struct ConstNum {
  // Where a hidden object is moved to: far outside every screen.
  static constexpr engine::Vector3 HidePos{20000, 0, 0};
};

}  // namespace tl
