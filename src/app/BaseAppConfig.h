// The application configuration on the root object beside AppMgr: scene settings, and the
// markers and list separator of texts, which it hands to the string helpers at its creation.
#pragma once

#include <string>

#include "engine/Component.h"

namespace tl {

// Physics-like settings that only the action framework reads.
struct GameConfig {
  float mGravity = 0;
  float mFloorY = 0;
};

class BaseAppConfig : public engine::Component {
 public:
  // Scene settings the game's code does not read.
  bool Load = true;
  bool isAD = true;
  float PressSec = 0;
  std::string ExchangeFlag = "&";  // replaced by a value in translated texts
  char StringSplitFlag = '|';      // separator of list values written as one text
  std::string StrReplace = "[&]";  // the default marker of MyTools::changeStrBySymbol
  GameConfig mGameConfig;

 protected:
  // Writes the markers and the separator into textConfig().
  void onCreate() override;
};

class AppConfig : public BaseAppConfig {};

}  // namespace tl
