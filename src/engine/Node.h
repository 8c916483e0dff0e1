// A named node of the scene tree: ordered children, an active flag, a layer, a layout rectangle,
// a plain local position and the components that give it behaviour.
//
// Ownership: a node owns its children (in sibling order) and its components (in the order they
// were added); the scene owns the root nodes. Nodes are made by Scene::createNode or createChild
// and end through destroy(), which the scene carries out at the end of the current fixed step or
// frame (see Object.h for what reads empty when). Life-cycle hooks of the components run through
// the Dispatcher (see Dispatcher.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectLayout.h"
#include "engine/Vector3.h"

namespace tl::engine {

class Scene;

class Node final : public Object {
 public:
  ~Node() override;

  Scene& scene() const { return mScene; }
  const std::string& name() const { return mName; }
  void setName(std::string name) { mName = std::move(name); }
  // Null for a root node.
  Node* parent() const;
  // The names from the root down, joined by "/" ("UIRoot/UIMiddle/MainUI").
  std::string path() const;

  // --- Children, in sibling order (a later sibling is drawn in front of an earlier one).
  size_t childCount() const { return mChildren.size(); }
  // Null outside the range.
  Node* child(size_t index) const;
  // The first direct child of that name, or null.
  Node* findChild(std::string_view name) const;
  // The node at a relative path of child names ("a/b/c") below this one; "" is this node. Active
  // and inactive nodes alike; null when a step does not exist.
  Node* find(std::string_view relativePath) const;
  Node& createChild(std::string name);

  // --- Place among the siblings (root nodes: among the scene's roots).
  int siblingIndex() const;
  // Moves the node to that position; clamped to the valid range.
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // Moves the node under newParent (null: among the roots). It becomes the last child, or with
  // keepOrder it keeps its sibling index (clamped to the end); under the same parent, keepOrder
  // leaves it where it is. Local layout, position and scale are kept as they are. Refused (logged,
  // false) when newParent is the node itself or lies below it.
  bool setParent(Node* newParent, bool keepOrder = false);

  // --- Active flags. A node is active in hierarchy when it and every node above it is active.
  bool activeSelf() const { return mActive; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // --- Layer (0-31, see Layers.h).
  int layer() const { return mLayer; }
  const std::string& layerName() const;
  // A value outside 0-31 is refused (logged).
  void setLayer(int layer);

  // --- Placement. The layout rectangle places UI nodes on the canvas (RectLayout.h); the local
  // position is the plain position of non-UI objects and plays no part in the layout. The local
  // scale applies to both.
  RectLayout& layout() { return mLayout; }
  const RectLayout& layout() const { return mLayout; }
  const Vector3& localPosition() const { return mLocalPosition; }
  void setLocalPosition(const Vector3& position) { mLocalPosition = position; }
  const Vector3& localScale() const { return mLocalScale; }
  void setLocalScale(const Vector3& scale) { mLocalScale = scale; }
  // The node's placed rectangle and its rectangle on the canvas.
  CanvasFrame frame() const;
  Rect screenRect() const { return frame().canvasRect(); }

  // --- Components, in the order they were added. Adding one to a node that is active in
  // hierarchy runs its creation (and enable) at once; on an inactive node they wait.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    addComponent(std::unique_ptr<Component>(std::move(component)));
    return added;
  }
  Component& addComponent(std::unique_ptr<Component> component);
  size_t componentCount() const { return mComponents.size(); }
  // Null outside the range.
  Component* component(size_t index) const;
  // The first component that is a T, or null.
  template <class T>
  T* getComponent() const {
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // Asks for the destruction of this node and everything below it (Scene::destroy).
  void destroy();
  bool isDestroying() const override;

 private:
  friend class Scene;
  friend class Dispatcher;

  Node(Scene& scene, std::string name) : mScene(scene), mName(std::move(name)) {}
  // The scene's invisible holder of the root nodes has no parent.
  bool isHolder() const { return mParent == nullptr; }
  bool isAncestorOf(const Node& other) const;
  std::unique_ptr<Node> takeChild(const Node& child);
  std::unique_ptr<Component> takeComponent(const Component& component);

  Scene& mScene;
  std::string mName;
  Node* mParent = nullptr;
  std::vector<std::unique_ptr<Node>> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
  bool mActive = true;
  int mLayer = 0;
  RectLayout mLayout;
  Vector3 mLocalPosition;
  Vector3 mLocalScale{1, 1, 1};
};

}  // namespace tl::engine
