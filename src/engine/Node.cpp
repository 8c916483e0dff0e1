/*
 * Maintains the scene tree: a node owns its children and components, and mParent points back up.
 * Top-level nodes sit under the scene's holder, which parent() reports as null while the ownership
 * and activity walks follow mParent through it. setActive, setParent and addComponent first bring
 * the tree into its new state and then call Dispatcher::refresh, so the refresh sees the finished
 * change. Moving a node passes its unique_ptr from one child list to another, so the node's
 * address stays the same.
 */
#include "engine/Node.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Dispatcher.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace tl::engine {

// The explicit clears fix the order of teardown, whatever order the members are declared in.
Node::~Node() {
  // Children first, then own components; every hook has run before deletion.
  mChildren.clear();
  mComponents.clear();
}

Node* Node::parent() const {
  return mParent && !mParent->isHolder() ? mParent : nullptr;
}

std::string Node::path() const {
  std::string out = mName;
  // Follows parent(), which leaves the holder's name out: C in B in the top-level A gives "A/B/C".
  for (const Node* n = parent(); n; n = n->parent()) out = n->mName + "/" + out;
  return out;
}

Node* Node::child(size_t index) const {
  return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

Node* Node::findChild(std::string_view name) const {
  for (const auto& c : mChildren)
    if (c->mName == name) return c.get();
  return nullptr;
}

Node* Node::find(std::string_view relativePath) const {
  const Node* node = this;
  while (!relativePath.empty()) {
    const size_t slash = relativePath.find('/');
    // Without a slash, substr takes the whole rest. For "A/B" the first round finds A and leaves
    // "B", and the second finds B and stops. An empty path gives this node itself.
    node = node->findChild(relativePath.substr(0, slash));
    if (!node) return nullptr;
    if (slash == std::string_view::npos) break;
    relativePath.remove_prefix(slash + 1);
    if (relativePath.empty()) return nullptr;  // a trailing "/" names no node
  }
  return const_cast<Node*>(node);
}

Node& Node::createChild(std::string name) {
  return mScene.createNode(std::move(name), this);
}

int Node::siblingIndex() const {
  if (!mParent) return 0;
  const auto& siblings = mParent->mChildren;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::setSiblingIndex(int index) {
  if (!mParent) return;
  auto& siblings = mParent->mChildren;
  const size_t from = static_cast<size_t>(siblingIndex());
  // The list holds at least this node, so the upper limit is never below 0; -5 becomes 0 and 99
  // the last place.
  const size_t to =
      static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size()) - 1));
  // Rotating only the span between the two places keeps the others in order. With A B C D, moving
  // A to 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < to)
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  else if (to < from)
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void Node::setAsLastSibling() {
  if (mParent) setSiblingIndex(static_cast<int>(mParent->mChildren.size()) - 1);
}

bool Node::isAncestorOf(const Node& other) const {
  // Starts at the parent, so a node is not its own ancestor; setParent therefore tests that case
  // separately.
  for (const Node* n = other.mParent; n; n = n->mParent)
    if (n == this) return true;
  return false;
}

bool Node::setParent(Node* newParent, bool keepOrder) {
  Node& target = newParent ? *newParent : mScene.holder();
  if (&target.mScene != &mScene) {
    log(LogLevel::Error, "Node.setParent: \"" + path() + "\" cannot move to another scene");
    return false;
  }
  // Such a move would make the branch own itself and cut it off from the scene.
  if (&target == this || isAncestorOf(target)) {
    log(LogLevel::Error,
        "Node.setParent: \"" + path() + "\" cannot move below itself (\"" + target.path() + "\")");
    return false;
  }
  // Under the same parent only the order can change, so activity is unaffected and no refresh is
  // needed.
  if (&target == mParent) {
    if (!keepOrder) setAsLastSibling();
    return true;
  }
  // Must be read before takeChild removes the node from its old list.
  const size_t index = static_cast<size_t>(siblingIndex());
  std::unique_ptr<Node> self = mParent->takeChild(*this);
  // The old index may be past the new list's end: index 4 under a parent with 2 children becomes
  // 2, the last place.
  const size_t at = keepOrder ? std::min(index, target.mChildren.size()) : target.mChildren.size();
  target.mChildren.insert(target.mChildren.begin() + static_cast<std::ptrdiff_t>(at),
                          std::move(self));
  // takeChild cleared mParent, and the refresh below needs the new one to judge activity.
  mParent = &target;
  Dispatcher::refresh(*this);
  return true;
}

bool Node::activeInHierarchy() const {
  // An inactive ancestor makes the node inactive but leaves its own mActive alone, so the node's
  // setting returns with the ancestor.
  for (const Node* n = this; n; n = n->mParent)
    if (!n->mActive) return false;
  return true;
}

void Node::setActive(bool active) {
  if (mActive == active) return;
  mActive = active;
  Dispatcher::refresh(*this);
}

const std::string& Node::layerName() const {
  return engine::layerName(mLayer);
}

void Node::setLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    log(LogLevel::Error,
        fmt::format("Node.setLayer: layer {} of \"{}\" is outside 0-31", layer, path()));
    return;
  }
  mLayer = layer;
}

// Computed afresh on each call by recursion up to the top-level node, which starts from the
// canvas; the cost grows with depth.
CanvasFrame Node::frame() const {
  const Node* up = parent();
  return childFrame(up ? up->frame() : canvasFrame(), mLayout, mLocalScale);
}

Component& Node::addComponent(std::unique_ptr<Component> component) {
  // Taken before the move below empties the pointer. The component itself stays where it is in
  // memory.
  Component& added = *component;
  added.mNode = this;
  mComponents.push_back(std::move(component));
  Dispatcher::refresh(added);
  return added;
}

Component* Node::component(size_t index) const {
  return index < mComponents.size() ? mComponents[index].get() : nullptr;
}

void Node::destroy() {
  mScene.destroy(*this);
}

// A request on an ancestor counts, because that ancestor owns this node and takes it along.
bool Node::isDestroying() const {
  for (const Node* n = this; n; n = n->mParent)
    if (n->mDestroyRequested) return true;
  return false;
}

// Ownership goes to the caller, and dropping the result deletes the node with its branch. Gives
// null when the node is not a direct child.
std::unique_ptr<Node> Node::takeChild(const Node& child) {
  auto it = std::find_if(mChildren.begin(), mChildren.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == mChildren.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  mChildren.erase(it);
  out->mParent = nullptr;
  return out;
}

// Like takeChild, but the component's mNode is left as it was and still points to this node.
std::unique_ptr<Component> Node::takeComponent(const Component& component) {
  auto it = std::find_if(mComponents.begin(), mComponents.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == mComponents.end()) return nullptr;
  // Moved out before the erase, which would otherwise delete the component.
  std::unique_ptr<Component> out = std::move(*it);
  mComponents.erase(it);
  return out;
}

}  // namespace tl::engine
