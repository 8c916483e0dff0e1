/*
 * Finds a node by path and logs a missing node or component; FindNode still returns null then, so
 * callers must test the result.
 */
#include "ui/NodeLookup.h"

#include <fmt/format.h>

#include "util/BaseDebug.h"

namespace tl {

engine::Node* FindNode(engine::Node& root, std::string_view path) {
  engine::Node* node = path.empty() ? &root : root.find(path);
  if (!node) BaseDebug::printError(fmt::format("FindNode 未找到节点:{}/{}", root.name(), path));
  return node;
}

void ReportMissingComponent(engine::Node& root, std::string_view path) {
  BaseDebug::printError(fmt::format("FindComponent 节点缺少组件:{}/{}", root.name(), path));
}

}  // namespace tl
