// Vibrano: the phone's vibration, through the static Java method "DoShake" of the vibration class
// supplied with the activity (AndroidTools). Each vibration asked for is also logged and kept,
// and tests read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

class Vibrano {
 public:
  static inline std::string ClassName = "Vibrano";
  static inline std::string PackageName = "org.taleloom.game";

  // Vibrates that long.
  static void ShakePhone(int64_t milliseconds);
  // The length in milliseconds of every vibration asked for, oldest first.
  static const std::vector<int64_t>& shakes() { return mShakes; }

 private:
  static inline std::vector<int64_t> mShakes;
};

}  // namespace tl
