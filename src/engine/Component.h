// A piece of behaviour attached to one node. The Dispatcher calls its hooks (Dispatcher.h says
// when and in which order); a hook that throws is logged and the walk goes on.
//
// Ownership: the node owns its components. A component is made by Node::addComponent or by the
// component registry, and ends with its node or through destroy() (carried out at the end of the
// current fixed step or frame).
#pragma once

#include <string>

#include "engine/Object.h"

namespace tl::engine {

class Engine;
class Node;
class Scene;

class Component : public Object {
 public:
  ~Component() override = default;

  // The node it is attached to; valid from the moment Node::addComponent took it.
  Node& node() const { return *mNode; }
  Scene& scene() const;
  Engine& engine() const;

  // An enabled component on a node that is active in hierarchy runs: it gets its enable hook
  // and the per-pass hooks. Disabling it runs its disable hook.
  bool enabled() const { return mEnabled; }
  void setEnabled(bool enabled);
  // Its enable hook ran and no disable hook since.
  bool isActiveAndEnabled() const { return mRunning; }

  // Asks for the destruction of this component alone (Scene::destroy).
  void destroy();
  bool isDestroying() const override;

  // The class name without namespaces ("Button"), for log lines.
  std::string className() const;

 protected:
  Component() = default;

  // Creation: once, when the node is first active in hierarchy (at once when added to such a
  // node), also for a component that is not enabled.
  virtual void onCreate() {}
  virtual void onEnable() {}
  // First frame: once, before the component's first fixed step, update or late pass.
  virtual void onStart() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  // Destruction: only for a component whose creation ran.
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool paused) { (void)paused; }
  virtual void onApplicationQuit() {}
  virtual void onBeforeRender() {}

 private:
  friend class Dispatcher;
  friend class Node;
  friend class Scene;

  Node* mNode = nullptr;
  bool mEnabled = true;
  bool mCreated = false;
  bool mRunning = false;
  bool mStarted = false;
};

}  // namespace tl::engine
