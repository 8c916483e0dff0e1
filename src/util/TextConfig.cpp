/*
 * Keeps the one shared TextConfig, built with its defaults at the first call.
 */
#include "util/TextConfig.h"

namespace tl {

TextConfig& textConfig() {
  static TextConfig config;
  return config;
}

}  // namespace tl
