// LgMgr: the application's free-standing logic objects, stepped in the fixed step (Logic0) and
// after each frame (Logic1). A logic that throws is logged and the walk goes on.
#pragma once

#include <memory>
#include <vector>

#include "app/BaseLogic.h"

namespace tl {

class LgMgr {
 public:
  std::vector<std::shared_ptr<BaseLogic>> mLgList;

  // Appends and starts it.
  void AddLogic(std::shared_ptr<BaseLogic> source);
  void RemoveLogic(const BaseLogic& source);
  // A logic that reports its end leaves the list, and the walk stays at its index.
  void Logic0(float delTime);
  void Logic1(float delTime);
};

}  // namespace tl
