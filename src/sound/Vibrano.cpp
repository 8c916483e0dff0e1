/*
 * Records and logs each requested length before the Java call, so the request is kept even when
 * that call throws; a std::exception is logged and goes no further.
 */
#include "sound/Vibrano.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "services/AndroidTools.h"
#include "util/BaseDebug.h"

namespace tl {

void Vibrano::ShakePhone(int64_t milliseconds) {
  mShakes.push_back(milliseconds);
  BaseDebug::println(fmt::format("Vibrano.ShakePhone {} ms", milliseconds));
  try {
    AndroidTools::callStatic(PackageName + "." + ClassName, "DoShake", {milliseconds});
  } catch (const std::exception& e) {
    BaseDebug::printError(fmt::format("Vibrano.ShakePhone: {}", e.what()));
  }
}

}  // namespace tl
