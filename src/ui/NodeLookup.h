// Looking up the nodes of a template by path, as every screen and list item does when it is set
// up. A missing node, or one without the component asked for, is reported with the root's name
// and the path ("FindNode 未找到节点:" / "FindComponent 节点缺少组件:"), so a template that lacks
// a node its class looks up shows in the log — and fails the test that opens every template.
// The root is a node (a list item a window built) or a component's node (a window, an item's
// class).
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Node.h"

namespace tl {

// The node at path below root (path "" is root itself), or none (reported).
engine::Node* FindNode(engine::Node& root, std::string_view path);
inline engine::Node* FindNode(const engine::Component& owner, std::string_view path) {
  return FindNode(owner.node(), path);
}
// Reports that the node at path below root has no component of the kind asked for.
void ReportMissingComponent(engine::Node& root, std::string_view path);

// The T on the node at path below root, or none (reported).
template <class T>
T* FindComponent(engine::Node& root, std::string_view path) {
  engine::Node* node = FindNode(root, path);
  if (!node) return nullptr;
  T* component = node->getComponent<T>();
  if (!component) ReportMissingComponent(root, path);
  return component;
}
template <class T>
T* FindComponent(const engine::Component& owner, std::string_view path) {
  return FindComponent<T>(owner.node(), path);
}

}  // namespace tl
