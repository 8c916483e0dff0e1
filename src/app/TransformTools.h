// TransformTools: the helpers over the scene tree that the game leans on: name and path searches
// below a node, copies of a list-row template, the teardown, use and run-list removal of the
// scene objects below a node, the image setters and positions along a node's axes.
//
// Nodes carry no rotation, so a node's own axes are the world axes. World positions are the local
// positions composed with the parents' scales.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace tl::engine {
class Image;
}

namespace tl {

class TransformTools {
 public:
  TransformTools() = delete;

  // ---- searches ------------------------------------------------------------------------------
  // A name search (never a path): the direct children first to last; then, with loop, each
  // child's subtree by the same rule. When nothing is found below `root` itself (the node the
  // caller named as the root), the miss is logged.
  static engine::Node* findChild(const engine::Node& source, std::string_view name, bool loop,
                                 const engine::Node* root = nullptr);
  // Every T on the node and all its descendants, inactive ones included, in tree order.
  template <class T>
  static std::vector<T*> findChildren(const engine::Node& node) {
    std::vector<T*> out;
    collect<T>(node, out);
    return out;
  }
  // A path below source ("a/b"); when it is not there and loop is set, the same search from each
  // child in turn.
  static engine::Node* FindInChild(const engine::Node& source, std::string_view name, bool loop);
  template <class T>
  static T* FindInChildComponent(const engine::Node& node, std::string_view name, bool loop) {
    const engine::Node* found = FindInChild(node, name, loop);
    return found ? found->getComponent<T>() : nullptr;
  }
  // The T on the node at a path below node, or none.
  template <class T>
  static T* Find(const engine::Node& node, std::string_view path) {
    const engine::Node* found = node.find(path);
    return found ? found->getComponent<T>() : nullptr;
  }

  // ---- copies and teardown -------------------------------------------------------------------
  // count fresh copies of the template's node under parent (default: the template's own parent),
  // their T in creation order. Copies are made from the template resource the node was loaded
  // from, so they look as the template was authored. None are made (logged) for a node that no
  // loaded template holds.
  template <class T>
  static std::vector<T*> CloneTList(const T& templ, int count, engine::Node* parent = nullptr) {
    std::vector<T*> out;
    for (engine::Node* copy : cloneNodes(templ.node(), count, parent))
      if (T* t = copy->getComponent<T>()) out.push_back(t);
    return out;
  }
  static std::vector<engine::Node*> cloneNodes(const engine::Node& templ, int count,
                                               engine::Node* parent);
  // A list of entries grown from a template: the entries gone are dropped, then copies of the
  // template (under parent, as CloneTList) are appended until the list holds count entries.
  template <class T>
  static void GrowList(std::vector<engine::Handle<T>>& list, const T& templ, size_t count,
                       engine::Node* parent = nullptr) {
    std::erase_if(list, [](const engine::Handle<T>& entry) { return !entry.get(); });
    if (list.size() >= count) return;
    for (T* copy : CloneTList(templ, static_cast<int>(count - list.size()), parent))
      list.emplace_back(copy);
  }
  // Empties the node at once: a child with a scene object gets DoDestroy (with destroy) or
  // doSleep; any other child is detached and, with destroy, destroyed.
  static void ClearChildren(engine::Node& node, bool destroy);
  // With delChildren every child first (depth first, both flags set); then the node: its scene
  // object gets DoDestroy, a plain node is destroyed only with delSelf.
  static void destroySceneActor(engine::Node& node, bool delSelf, bool delChildren);
  // Over active nodes only, children first: every scene object but the one on `except` is taken
  // into use (OnUsed(false)).
  static void initSceneActor(engine::Node& node, const engine::Node* except);
  // Children first: every scene object leaves the run lists.
  static void removeSceneActorFromRunList(engine::Node& node);

  // ---- images --------------------------------------------------------------------------------
  // The image shows the sprite of the reference (nothing when it cannot be loaded).
  static void setImage(engine::Image& image, std::string_view path);
  static void setImage(engine::Node& node, std::string_view path);
  static void DrawImg(engine::Image& image, std::string_view pathName);
  static void setGoodsImage(engine::Image& image, std::string_view name);

  // ---- positions -----------------------------------------------------------------------------
  static engine::Vector3 getWorldPosition(const engine::Node& node);
  static void setWorldPosition(engine::Node& node, const engine::Vector3& position);
  // The node's world position moved by offset along its right, up and forward axes; with move the
  // node is placed there.
  static engine::Vector3 GetForwardDisPos(engine::Node& node, const engine::Vector3& offset,
                                          bool move);

 private:
  template <class T>
  static void collect(const engine::Node& node, std::vector<T*>& out) {
    for (size_t i = 0; i < node.componentCount(); ++i)
      if (auto* t = dynamic_cast<T*>(node.component(i))) out.push_back(t);
    for (size_t i = 0; i < node.childCount(); ++i) collect(*node.child(i), out);
  }
};

}  // namespace tl
