#include "save/SaveFields.h"

#include "util/BaseDebug.h"

namespace tl {

void SaveBinding::error(std::string_view what) const {
  BaseDebug::printError("SaveDataMgr.LoadData Error! 类:" + std::string(mClassName) +
                        " 属性:" + std::string(mPropertyName) + " " + std::string(what));
}

}  // namespace tl
