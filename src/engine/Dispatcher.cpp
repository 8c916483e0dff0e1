/*
 * Turns tree and enabled state into hook calls by comparing what a component should be with what
 * its mCreated, mRunning and mStarted flags record. Tree changes arrive through refresh, frame
 * work through runPass and deletions through runDestruction. Walks over a subtree or scene first
 * copy component pointers into a vector, so hooks may reshape the tree without disturbing the
 * loop. The raised mWalkDepth keeps those pointers valid meanwhile.
 */
#include "engine/Dispatcher.h"

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace tl::engine {

namespace {

// Counts a running walk so the scene deletes nothing under it.
class WalkScope {
 public:
  // A count rather than a flag, because a hook can start a nested walk whose end must not release
  // the outer one.
  explicit WalkScope(int& depth) : mDepth(depth) { ++mDepth; }
  ~WalkScope() { --mDepth; }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  int& mDepth;
};

void collectPreOrder(Node& node, std::vector<Component*>& out) {
  for (size_t i = 0; i < node.componentCount(); ++i) out.push_back(node.component(i));
  for (size_t i = 0; i < node.childCount(); ++i) collectPreOrder(*node.child(i), out);
}

void collectPostOrder(Node& node, std::vector<Component*>& out) {
  for (size_t i = 0; i < node.childCount(); ++i) collectPostOrder(*node.child(i), out);
  for (size_t i = 0; i < node.componentCount(); ++i) out.push_back(node.component(i));
}

// The running components, not looking below inactive nodes.
std::vector<Component*> collectRunning(Node& holder) {
  std::vector<Component*> out;
  auto walk = [&](auto& self, Node& node) -> void {
    if (!node.activeSelf()) return;
    for (size_t i = 0; i < node.componentCount(); ++i)
      if (node.component(i)->isActiveAndEnabled()) out.push_back(node.component(i));
    for (size_t i = 0; i < node.childCount(); ++i) self(self, *node.child(i));
  };
  walk(walk, holder);
  return out;
}

// Works out the wanted state from the node and the enabled flag, without looking at mRunning;
// enter and exit act only where the two differ.
bool shouldRun(const Component& c) {
  return c.enabled() && c.node().activeInHierarchy() && !c.isDestroying();
}

bool stillRuns(const Component& c) {
  return c.isActiveAndEnabled() && !c.isDestroying();
}

}  // namespace

template <class Hook>
void Dispatcher::call(Component& c, const char* hookName, Hook&& hook) {
  runGuarded(std::forward<Hook>(hook), [&] {
    return std::string(hookName) + " of " + c.className() + " on \"" + c.node().path() + "\"";
  });
}

void Dispatcher::enter(Component& c) {
  if (!c.node().activeInHierarchy() || c.isDestroying()) return;
  if (!c.mCreated) {
    // Set before the hook, so a refresh triggered from inside onCreate does not create the
    // component again.
    c.mCreated = true;
    call(c, "onCreate", [&] { c.onCreate(); });
  }
  // Checked afresh, since onCreate may have disabled the component, deactivated its node or
  // already caused a nested enable.
  if (!c.mRunning && shouldRun(c)) {
    c.mRunning = true;
    call(c, "onEnable", [&] { c.onEnable(); });
  }
}

void Dispatcher::exit(Component& c) {
  if (c.mRunning && !shouldRun(c)) {
    c.mRunning = false;
    call(c, "onDisable", [&] { c.onDisable(); });
  }
}

bool Dispatcher::ensureStarted(Component& c) {
  // The first check skips components stopped by earlier hooks; the one on return catches those
  // that onStart itself stopped. As nothing here clears mStarted, onStart runs once even across
  // later disabling.
  if (!stillRuns(c)) return false;
  if (!c.mStarted) {
    c.mStarted = true;
    call(c, "onStart", [&] { c.onStart(); });
  }
  return stillRuns(c);
}

void Dispatcher::runHook(Component& c, Pass pass) {
  switch (pass) {
    case Pass::FixedUpdate:
      call(c, "fixedUpdate", [&] { c.fixedUpdate(); });
      break;
    case Pass::Update:
      call(c, "update", [&] { c.update(); });
      break;
    case Pass::LateUpdate:
      call(c, "lateUpdate", [&] { c.lateUpdate(); });
      break;
    case Pass::BeforeRender:
      call(c, "onBeforeRender", [&] { c.onBeforeRender(); });
      break;
  }
}

void Dispatcher::finalDisable(Component& c) {
  // Unlike exit, this ignores shouldRun: a component being destroyed gets onDisable even if its
  // node is active.
  if (!c.mRunning) return;
  c.mRunning = false;
  call(c, "onDisable", [&] { c.onDisable(); });
}

void Dispatcher::finalDestroy(Component& c) {
  if (!c.mCreated) return;
  c.mCreated = false;
  call(c, "onDestroy", [&] { c.onDestroy(); });
}

void Dispatcher::refresh(Node& subtree) {
  WalkScope walk(subtree.scene().mWalkDepth);
  std::vector<Component*> exits;
  collectPostOrder(subtree, exits);
  for (Component* c : exits) exit(*c);
  // Collected only after the exit hooks have run, so whatever they added to the subtree is entered
  // too.
  std::vector<Component*> entries;
  collectPreOrder(subtree, entries);
  for (Component* c : entries) enter(*c);
}

void Dispatcher::refresh(Component& component) {
  WalkScope walk(component.scene().mWalkDepth);
  exit(component);
  enter(component);
}

void Dispatcher::runPass(Scene& scene, Pass pass) {
  WalkScope walk(scene.mWalkDepth);
  const std::vector<Component*> running = collectRunning(scene.holder());
  if (pass == Pass::BeforeRender) {
    for (Component* c : running)
      if (stillRuns(*c)) runHook(*c, pass);
    return;
  }
  for (Component* c : running) ensureStarted(*c);
  // Starting again here covers a component the first loop skipped: if one onStart disables B and a
  // later one enables it, B still gets onStart before its first pass hook.
  for (Component* c : running)
    if (ensureStarted(*c)) runHook(*c, pass);
}

void Dispatcher::sendApplicationPause(Scene& scene, bool paused) {
  WalkScope walk(scene.mWalkDepth);
  for (Component* c : collectRunning(scene.holder()))
    if (stillRuns(*c)) call(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
}

void Dispatcher::sendApplicationQuit(Scene& scene) {
  WalkScope walk(scene.mWalkDepth);
  for (Component* c : collectRunning(scene.holder()))
    if (stillRuns(*c)) call(*c, "onApplicationQuit", [&] { c->onApplicationQuit(); });
}

void Dispatcher::runDestruction(Node& subtree) {
  WalkScope walk(subtree.scene().mWalkDepth);
  std::vector<Component*> doomed;
  collectPostOrder(subtree, doomed);
  // Two loops, so every onDisable in the subtree comes before the first onDestroy.
  for (Component* c : doomed) finalDisable(*c);
  for (Component* c : doomed) finalDestroy(*c);
}

void Dispatcher::runDestruction(Component& component) {
  WalkScope walk(component.scene().mWalkDepth);
  finalDisable(component);
  finalDestroy(component);
}

}  // namespace tl::engine
