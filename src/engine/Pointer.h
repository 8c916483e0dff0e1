// Pointer presses, drags, hovering, the wheel and the keyboard focus, delivered to components.
//
// Hit testing: the scene is drawn in tree order (roots in order, a parent before its children,
// children in sibling order), so what comes later in that order is in front; the node layer does
// not change it. The UI layers are ordered siblings, so a later layer is in front. Among the
// running components of active nodes, those that implement PointerTarget and catch the pointer
// over their node's canvas rectangle (RectLayout.h) are hit; the front-most one takes the press.
// A node with a running ChildClipper (a mask) clips everything below it to its own rectangle:
// outside it nothing below can be hit (or is drawn). Other parents do not clip.
//
// Each kind of handler is looked up from the hit node upwards: the nearest running one on the
// hit node or above it gets the event.
//   - Clicks: a press goes to the nearest ClickHandler; a click happens when the pointer comes up
//     over the same handler it went down on and no drag began in between. A hit node with no
//     handler above it swallows the press (an image over a button shields the button).
//   - Presses: the nearest PressHandler is told when the pointer goes down and when it comes up
//     again (wherever it is then).
//   - Drags: once the held pointer has moved kDragThreshold canvas units from where it went down,
//     the nearest DragHandler of the pressed node gets the drag (begin, moves, end). A drag
//     cancels the click, so dragging a list does not press the button it started on. A release
//     away from the last move counts as a move there first.
//   - Hovering: the nearest HoverHandler under the pointer (after every pointer event) is told
//     when the pointer comes over it and leaves it.
//   - The wheel goes to the nearest ScrollHandler under the pointer.
//   - Focus: a press moves the focus to the nearest TextInputHandler (or clears it); typed text
//     and key presses (including a held key's repeats) go to the focused handler. Losing and
//     gaining the focus are told.
// A handler that throws is logged and the next event is delivered.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/RectLayout.h"
#include "engine/Vector2.h"

namespace tl::engine {

class Scene;

inline constexpr float kDragThreshold = 10;

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual bool catchesPointer() const = 0;
};

class ChildClipper {
 public:
  virtual ~ChildClipper() = default;
  virtual bool clipsChildren() const = 0;
};

class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void onPointerClick() = 0;
};

class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void onPointerDown(Vector2 point) = 0;
  virtual void onPointerUp(Vector2 point) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // `start` is where the pointer went down.
  virtual void onBeginDrag(Vector2 start) = 0;
  virtual void onDrag(Vector2 point) = 0;
  virtual void onEndDrag(Vector2 point) = 0;
};

class HoverHandler {
 public:
  virtual ~HoverHandler() = default;
  virtual void onPointerEnter() = 0;
  virtual void onPointerExit() = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(Vector2 notches) = 0;
};

class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void onTextInput(std::string_view utf8) = 0;
  virtual void onKeyInput(Key key) { (void)key; }
  virtual void onFocusGained() {}
  virtual void onFocusLost() {}
};

// Whether a running component of the node clips what lies below it.
bool clipsChildren(const Node& node);
// The part of the canvas the node is clipped to by the clipping nodes above it; nothing when none
// clips it.
std::optional<Rect> clipRectAbove(const Node& node);

// The front-most node that catches the pointer at a canvas point, or null.
Node* hitTest(const Scene& scene, Vector2 point);
// The nearest running component of kind T on the node or above it, or null.
template <class T>
Component* nearestHandler(Node* node) {
  for (; node; node = node->parent())
    for (size_t i = 0; i < node->componentCount(); ++i) {
      Component* c = node->component(i);
      if (dynamic_cast<T*>(c) && c->isActiveAndEnabled()) return c;
    }
  return nullptr;
}
// The component of kind T that would get an event at the point, or null.
template <class T>
Component* handlerAt(const Scene& scene, Vector2 point) {
  return nearestHandler<T>(hitTest(scene, point));
}
// The component that would get a click at the point (a ClickHandler), or null.
Component* clickHandlerAt(const Scene& scene, Vector2 point);
// The component that would get the focus by a press at the point (a TextInputHandler), or null.
Component* textHandlerAt(const Scene& scene, Vector2 point);

// Follows presses, drags, hovering and focus from frame to frame and delivers the events.
class PointerRouter {
 public:
  void deliver(Scene& scene, const std::vector<InputEvent>& events);
  Component* focus() const { return mFocus.get(); }
  // Moves the focus (null clears it), telling the old and the new handler.
  void setFocus(Component* handler);

 private:
  void press(Scene& scene, Vector2 point);
  void move(Vector2 point);
  void release(Scene& scene, Vector2 point);
  void hover(Scene& scene, Vector2 point);

  Handle<Component> mPressed;      // ClickHandler
  Handle<Component> mPressTarget;  // PressHandler
  Handle<Component> mDragTarget;   // DragHandler
  Handle<Component> mHovered;      // HoverHandler
  Handle<Component> mFocus;        // TextInputHandler
  bool mPointerDown = false;
  bool mDragging = false;
  Vector2 mDownPoint;
  Vector2 mLastPoint;
};

}  // namespace tl::engine
