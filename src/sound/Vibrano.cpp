#include "sound/Vibrano.h"

#include <string>

#include <fmt/format.h>

#include "util/BaseDebug.h"

namespace tl {

void Vibrano::ShakePhone(int64_t milliseconds) {
  mShakes.push_back(milliseconds);
  BaseDebug::println(fmt::format("Vibrano.ShakePhone {} ms", milliseconds));
}

}  // namespace tl
