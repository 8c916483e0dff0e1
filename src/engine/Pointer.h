// Pointer clicks and typed text, delivered to components.
//
// Hit testing: the scene is drawn in tree order (roots in order, a parent before its children,
// children in sibling order), so what comes later in that order is in front; the node layer does
// not change it. The UI layers are ordered siblings, so a later layer is in front. Among the
// running components of active nodes, those that implement PointerTarget and catch the pointer
// over their node's canvas rectangle (RectLayout.h) are hit; the front-most one takes the press.
// Parents do not clip.
//
// Clicks: the press goes to the nearest running ClickHandler on the hit node or above it. A click
// happens when the pointer comes up over the same handler it went down on. A hit node with no
// handler above it swallows the press (an image over a button shields the button).
//
// Text: a press also moves the focus to the nearest running TextInputHandler on the hit node or
// above it (or clears it); typed text goes to the focused handler.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Vector2.h"

namespace tl::engine {

class Component;
class Node;
class Scene;

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual bool catchesPointer() const = 0;
};

class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void onPointerClick() = 0;
};

class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void onTextInput(std::string_view utf8) = 0;
};

// The front-most node that catches the pointer at a canvas point, or null.
Node* hitTest(const Scene& scene, Vector2 point);
// The component that would get a click at the point (a ClickHandler), or null.
Component* clickHandlerAt(const Scene& scene, Vector2 point);
// The component that would get the focus by a press at the point (a TextInputHandler), or null.
Component* textHandlerAt(const Scene& scene, Vector2 point);

// Follows presses and focus from frame to frame and delivers clicks and text. A handler that
// throws is logged and the next event is delivered.
class PointerRouter {
 public:
  void deliver(Scene& scene, const std::vector<InputEvent>& events);
  Component* focus() const { return mFocus.get(); }

 private:
  Handle<Component> mPressed;
  Handle<Component> mFocus;
};

}  // namespace tl::engine
