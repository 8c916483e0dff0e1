// Vibrano: the phone's vibration. A desktop has none, so each vibration asked for is logged and
// kept, and tests read them.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

class Vibrano {
 public:
  // Vibrates that long.
  static void ShakePhone(int64_t milliseconds);
  // The length in milliseconds of every vibration asked for, oldest first.
  static const std::vector<int64_t>& shakes() { return mShakes; }

 private:
  static inline std::vector<int64_t> mShakes;
};

}  // namespace tl
