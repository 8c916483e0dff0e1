// RescueView: what shows the rescue offer of a run ("SettingUI/BackUI"). When the run learns where
// a rescue continues, the open offer window is told through it. The rescue window is one.
#pragma once

#include <cstdint>

namespace tl {

class RescueView {
 public:
  virtual ~RescueView() = default;
  // The rescue event first, then the refusal event (0: the end screen opens).
  virtual void SetNextId(int32_t id, int32_t downID) = 0;
};

}  // namespace tl
