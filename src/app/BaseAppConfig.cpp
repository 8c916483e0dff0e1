/*
 * Copies two markers and the list separator into the shared text settings at creation; fields
 * changed afterwards are not passed on by this code.
 */
#include "app/BaseAppConfig.h"

#include "util/TextConfig.h"

namespace tl {

void BaseAppConfig::onCreate() {
  TextConfig& config = textConfig();
  config.ExchangeFlag = ExchangeFlag;
  config.StringSplitFlag = StringSplitFlag;
  config.StrReplace = StrReplace;
}

}  // namespace tl
