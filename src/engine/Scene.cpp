/*
 * Holds the node tree under a hidden holder node and deletes objects in two stages. destroy()
 * marks an object and queues a handle to it; destroyPending() later runs the destruction hooks,
 * takes the object from its owner and deletes it. It returns at once during a walk or when called
 * from within itself.
 */
#include "engine/Scene.h"

#include "engine/Component.h"
#include "engine/Dispatcher.h"
#include "engine/Node.h"

namespace tl::engine {

Scene::Scene(Engine& engine) : mEngine(engine), mHolder(new Node(*this, "")) {}

Scene::~Scene() = default;

Node& Scene::createNode(std::string name, Node* parent) {
  // The holder stands in for a null parent, so root nodes have a parent pointer too, which
  // destroyPending() relies on.
  Node& under = parent ? *parent : *mHolder;
  under.mChildren.push_back(std::unique_ptr<Node>(new Node(*this, std::move(name))));
  Node& node = *under.mChildren.back();
  node.mParent = &under;
  return node;
}

size_t Scene::rootCount() const {
  return mHolder->childCount();
}

Node* Scene::root(size_t index) const {
  return mHolder->child(index);
}

Node* Scene::find(std::string_view path) const {
  return path.empty() ? nullptr : mHolder->find(path);
}

void Scene::destroy(Node& node) {
  // The mark keeps an object from being queued twice. The holder is refused because it has no
  // parent to be taken from.
  if (node.mDestroyRequested || &node == mHolder.get()) return;
  node.mDestroyRequested = true;
  mPending.emplace_back(Handle<Node>(&node));
}

void Scene::destroy(Component& component) {
  if (component.mDestroyRequested) return;
  component.mDestroyRequested = true;
  mPending.emplace_back(Handle<Component>(&component));
}

void Scene::destroyPending() {
  if (mWalkDepth > 0 || mDestroying) return;
  mDestroying = true;
  while (!mPending.empty()) {
    // Hooks may call destroy() again. Moving the queue out lets them append to mPending without
    // disturbing the loop over this batch; the outer loop then picks up the new requests.
    auto batch = std::move(mPending);
    mPending.clear();
    for (auto& request : batch) {
      if (auto* h = std::get_if<Handle<Node>>(&request)) {
        Node* node = h->get();
        if (!node) continue;  // went with an ancestor
        Dispatcher::runDestruction(*node);
        // The hooks may have moved it; it is deleted from wherever it is now.
        std::unique_ptr<Node> doomed = node->mParent->takeChild(*node);
      } else {
        Component* component = std::get<Handle<Component>>(request).get();
        if (!component) continue;
        Dispatcher::runDestruction(*component);
        std::unique_ptr<Component> doomed = component->node().takeComponent(*component);
      }
    }
  }
  mDestroying = false;
}

void Scene::destroyAll() {
  // destroy() only marks and queues, so the child count stays the same while the index runs.
  for (size_t i = 0; i < mHolder->childCount(); ++i) destroy(*mHolder->child(i));
  destroyPending();
}

}  // namespace tl::engine
