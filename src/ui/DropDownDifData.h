// DropDownDifData: one entry of a drop-down list: the language row its caption comes from, the
// caption itself and its picture.
#pragma once

#include <string>

namespace tl {

struct DropDownDifData {
  std::string mLanguagePage;
  std::string mLanguageName;
  std::string mString;
  std::string mSprite;  // a sprite reference (Textures/... or Atlas/...|name)
};

}  // namespace tl
