// The configured texts that the string helpers read: markers replaced by values and the list
// separator. The application configuration writes its values here when it starts.
#pragma once

#include <string>

namespace tl {

struct TextConfig {
  // Marker replaced by a value in translated texts.
  std::string ExchangeFlag = "&";
  // Separator of list values written as one string.
  char StringSplitFlag = '|';
  // Default marker of MyTools::changeStrBySymbol.
  std::string StrReplace = "[&]";
};

// The process's one TextConfig.
TextConfig& textConfig();

}  // namespace tl
