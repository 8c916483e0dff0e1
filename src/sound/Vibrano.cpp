#include "sound/Vibrano.h"

#include <string>

#include "util/BaseDebug.h"

namespace tl {

void Vibrano::ShakePhone(int64_t milliseconds) {
  mShakes.push_back(milliseconds);
  BaseDebug::println("Vibrano.ShakePhone " + std::to_string(milliseconds) + " ms");
}

}  // namespace tl
