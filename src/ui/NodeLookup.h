// Looking up the nodes of a template by path, as every screen and list item does when it is set
// up. A missing node, or one without the component asked for, is reported with the owner's name
// and the path ("FindNode 未找到节点:" / "FindComponent 节点缺少组件:"), so a template that lacks
// a node its class looks up shows in the log — and fails the test that opens every template.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Node.h"

namespace tl {

// The node at path below owner's node (path "" is that node itself), or none (reported).
engine::Node* FindNode(const engine::Component& owner, std::string_view path);
// Reports that the node at path has no component of the kind asked for.
void ReportMissingComponent(const engine::Component& owner, std::string_view path);

// The T on the node at path below owner's node, or none (reported).
template <class T>
T* FindComponent(const engine::Component& owner, std::string_view path) {
  engine::Node* node = FindNode(owner, path);
  if (!node) return nullptr;
  T* component = node->getComponent<T>();
  if (!component) ReportMissingComponent(owner, path);
  return component;
}

}  // namespace tl
