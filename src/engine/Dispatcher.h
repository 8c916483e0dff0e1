// The one place that decides when component hooks run and in which order.
//
// Entry (a node becomes active in hierarchy, a component is added to such a node or enabled):
//   nodes parents before children, children in sibling order; on each node its components in the
//   order they were added: creation (once in the component's life, also when it is not enabled),
//   then enable (when it is enabled). A component on an inactive node waits: its creation runs
//   when the node first becomes active in hierarchy.
// Exit (a node leaves the active hierarchy, a component is disabled):
//   nodes children before parents, siblings in order; disable for every running component.
// Destruction (carried out by the scene at the end of a fixed step or frame):
//   the exit walk over the destroyed subtree, then a second walk, again children before parents,
//   giving destroy to every component whose creation ran. Then the nodes are deleted.
// Passes (fixed step, frame update, late pass): over the whole scene in tree order (roots in
//   order, parents before children, components in order), first the first-frame hook of every
//   running component that has not had it, then the pass's hook for every running component.
//   Before-render, application pause and application quit go to every running component in the
//   same order (no first-frame hook).
//
// Changing the tree from a hook is allowed at any time and never undefined:
//   - adding, moving, reordering, activating and deactivating take effect at once, and the entry
//     and exit hooks of what they touch run at once (nested inside the current hook);
//   - a walk visits what it saw when it began and checks every component again just before
//     calling it: one that no longer runs, or whose destruction was asked for, is skipped; what
//     was added during the walk is visited by the next walk;
//   - nothing is deleted during a walk: destruction waits for the end of the step or frame.
//
// Failure: a hook that throws is logged with the hook, the component's class and its node's path,
// and the walk goes on with the next call. The component's state moves on as if the hook had
// returned (an enable hook that throws leaves the component running).
#pragma once

namespace tl::engine {

class Component;
class Node;
class Scene;

enum class Pass { FixedUpdate, Update, LateUpdate, BeforeRender };

class Dispatcher {
 public:
  // Brings every component of the subtree in line with its node's state (exit walk, then entry
  // walk). Called by the tree operations; running it again changes nothing.
  static void refresh(Node& subtree);
  static void refresh(Component& component);

  static void runPass(Scene& scene, Pass pass);
  static void sendApplicationPause(Scene& scene, bool paused);
  static void sendApplicationQuit(Scene& scene);

  // The hooks of a destruction being carried out (the caller then deletes).
  static void runDestruction(Node& subtree);
  static void runDestruction(Component& component);

 private:
  static void enter(Component& c);
  static void exit(Component& c);
  // True when the component still runs after its first-frame hook.
  static bool ensureStarted(Component& c);
  static void runHook(Component& c, Pass pass);
  static void finalDisable(Component& c);
  static void finalDestroy(Component& c);
  template <class Hook>
  static void call(Component& c, const char* hookName, Hook&& hook);
};

}  // namespace tl::engine
