// The scene: the tree of nodes under its root nodes and the queue of destruction requests.
//
// Ownership: the Engine owns the scene; the scene owns the root nodes, which own the rest.
// Destruction: destroy() marks the object (it reports isDestroying()) and queues it;
// destroyPending(), which the engine runs after every fixed step and at the end of every frame,
// carries the requests out in the order they came, including requests made meanwhile.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Object.h"

namespace tl::engine {

class Component;
class Engine;
class Node;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return mEngine; }

  // A new active node under parent (null: a new root, placed after the others).
  Node& createNode(std::string name, Node* parent = nullptr);
  size_t rootCount() const;
  // Null outside the range.
  Node* root(size_t index) const;
  // The node at a path that starts with a root's name ("UIRoot/UIMiddle/MainUI"); null when a
  // step does not exist.
  Node* find(std::string_view path) const;

  void destroy(Node& node);
  void destroy(Component& component);
  bool hasPendingDestruction() const { return !mPending.empty(); }
  // Carries out the queued destruction. Does nothing while a walk of the dispatcher is running,
  // so nothing is deleted under a walk.
  void destroyPending();
  // Destroys every root now (shutting down).
  void destroyAll();

 private:
  friend class Node;
  friend class Dispatcher;

  Node& holder() const { return *mHolder; }

  Engine& mEngine;
  std::unique_ptr<Node> mHolder;
  std::vector<std::variant<Handle<Node>, Handle<Component>>> mPending;
  int mWalkDepth = 0;
  bool mDestroying = false;
};

}  // namespace tl::engine
