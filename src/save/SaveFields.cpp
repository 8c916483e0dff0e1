/*
 * Formats the log lines for stored fields that cannot be assigned: an error carries the caller's
 * text, while a field whose type changed incompatibly gets a warning with both type names.
 */
#include "save/SaveFields.h"

#include <fmt/format.h>

#include "util/BaseDebug.h"

namespace tl {

void SaveBinding::error(std::string_view what) const {
  BaseDebug::printError(
      fmt::format("SaveDataMgr.LoadData Error! 类:{} 属性:{} {}", mClassName, mPropertyName, what));
}

void SaveBinding::droppedRetyped(const BaseSaveDataType& stored,
                                 const BaseSaveDataType& current) const {
  BaseDebug::printWarning(
      fmt::format("SaveDataMgr.LoadData Warning! 类:{} 属性:{} 存档类型:{} 当前类型:{} "
                  "不能无损转换，已略过该字段",
                  mClassName, mPropertyName, stored.typeName(), current.typeName()));
}

}  // namespace tl
