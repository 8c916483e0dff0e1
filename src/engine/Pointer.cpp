#include "engine/Pointer.h"

#include <string>

#include "engine/Component.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace tl::engine {

namespace {

bool catches(const Node& node) {
  for (size_t i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.component(i);
    const auto* target = dynamic_cast<const PointerTarget*>(c);
    if (target && c->isActiveAndEnabled() && target->catchesPointer()) return true;
  }
  return false;
}

// Walks in drawing order and keeps the last hit.
void hitWalk(const Node& node, const CanvasFrame& parentFrame, Vector2 point, Node*& hit) {
  if (!node.activeSelf()) return;
  const CanvasFrame frame = childFrame(parentFrame, node.layout(), node.localScale());
  if (catches(node) && frame.canvasRect().contains(point)) hit = const_cast<Node*>(&node);
  for (size_t i = 0; i < node.childCount(); ++i) hitWalk(*node.child(i), frame, point, hit);
}

// The nearest running component of kind T on the node or above it.
template <class T>
Component* nearestHandler(Node* node) {
  for (; node; node = node->parent())
    for (size_t i = 0; i < node->componentCount(); ++i) {
      Component* c = node->component(i);
      if (dynamic_cast<T*>(c) && c->isActiveAndEnabled()) return c;
    }
  return nullptr;
}

bool usable(const Component* c) {
  return c && c->isActiveAndEnabled() && !c->isDestroying();
}

std::string describe(const Component& c, const char* what) {
  return std::string(what) + " of " + c.className() + " on \"" + c.node().path() + "\"";
}

}  // namespace

Node* hitTest(const Scene& scene, Vector2 point) {
  Node* hit = nullptr;
  for (size_t i = 0; i < scene.rootCount(); ++i) hitWalk(*scene.root(i), canvasFrame(), point, hit);
  return hit;
}

Component* clickHandlerAt(const Scene& scene, Vector2 point) {
  return nearestHandler<ClickHandler>(hitTest(scene, point));
}

Component* textHandlerAt(const Scene& scene, Vector2 point) {
  return nearestHandler<TextInputHandler>(hitTest(scene, point));
}

void PointerRouter::deliver(Scene& scene, const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.mType) {
      case InputEvent::Type::PointerDown: {
        Node* hit = hitTest(scene, e.mPosition);
        mPressed = nearestHandler<ClickHandler>(hit);
        mFocus = nearestHandler<TextInputHandler>(hit);
        break;
      }
      case InputEvent::Type::PointerUp: {
        Component* pressed = mPressed.get();
        mPressed.reset();
        if (!usable(pressed) || clickHandlerAt(scene, e.mPosition) != pressed) break;
        runGuarded([&] { dynamic_cast<ClickHandler*>(pressed)->onPointerClick(); },
                   [&] { return describe(*pressed, "onPointerClick"); });
        break;
      }
      case InputEvent::Type::Text: {
        Component* focus = mFocus.get();
        if (!usable(focus)) break;
        runGuarded([&] { dynamic_cast<TextInputHandler*>(focus)->onTextInput(e.mText); },
                   [&] { return describe(*focus, "onTextInput"); });
        break;
      }
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp:
        break;
    }
  }
}

}  // namespace tl::engine
