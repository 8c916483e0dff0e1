/*
 * Turns a batch of input events into calls on components. A hit walk finds the front-most catching
 * node, nearestHandler climbs from there to a component of the wanted kind, and tell makes the
 * call under a guard. Between events the router keeps only handles, so a component deleted in the
 * meantime reads empty and is passed over. Press fills the press, click and drag handles, move may
 * start a drag and drop the click, and release empties all three.
 */
#include "engine/Pointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Guard.h"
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

// The overlap of two rectangles. Without one the size is clamped to zero: x spans 0-10 and 20-25
// give x0 = 20, x1 = 10 and width 0 instead of -10.
Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Walks in drawing order and keeps the last hit; a clipped-away subtree is skipped.
void hitWalk(const Node& node, const CanvasFrame& parentFrame, Vector2 point, Node*& hit) {
  // Returning here leaves out the whole subtree, so activeSelf is enough: nodes below an inactive
  // one are never reached.
  if (!node.activeSelf()) return;
  const CanvasFrame frame = childFrame(parentFrame, node.layout(), node.localScale());
  const Rect rect = frame.canvasRect();
  if (catches(node) && rect.contains(point)) hit = const_cast<Node*>(&node);
  if (clipsChildren(node) && !rect.contains(point)) return;
  for (size_t i = 0; i < node.childCount(); ++i) hitWalk(*node.child(i), frame, point, hit);
}

// The destroying check is needed because a component whose destruction was asked for stays
// reachable through its handle until the end of the step or frame.
bool usable(const Component* c) {
  return c && c->isActiveAndEnabled() && !c->isDestroying();
}

// Calls a handler of kind T, guarded, if it is still usable.
template <class T, class Call>
void tell(const Handle<Component>& handle, const char* what, Call&& call) {
  // The handle is read at the moment of the call, since an earlier handler may have changed
  // things. The component has to implement T, because the cast below is dereferenced without a
  // check.
  Component* c = handle.get();
  if (!usable(c)) return;
  runGuarded([&] { call(*dynamic_cast<T*>(c)); },
             [&] {
               return std::string(what) + " of " + c->className() + " on \"" + c->node().path() +
                      "\"";
             });
}

float distance(Vector2 a, Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

bool clipsChildren(const Node& node) {
  for (size_t i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.component(i);
    const auto* clipper = dynamic_cast<const ChildClipper*>(c);
    if (clipper && c->isActiveAndEnabled() && clipper->clipsChildren()) return true;
  }
  return false;
}

std::optional<Rect> clipRectAbove(const Node& node) {
  std::optional<Rect> clip;
  // Starts at the parent, as a node's own clipper limits only what lies below it. Nested clippers
  // narrow the result: x spans 0-100 and 50-150 leave 50-100.
  for (const Node* n = node.parent(); n; n = n->parent())
    if (clipsChildren(*n)) clip = clip ? intersect(*clip, n->screenRect()) : n->screenRect();
  return clip;
}

Node* hitTest(const Scene& scene, Vector2 point) {
  Node* hit = nullptr;
  for (size_t i = 0; i < scene.rootCount(); ++i) hitWalk(*scene.root(i), canvasFrame(), point, hit);
  return hit;
}

Component* clickHandlerAt(const Scene& scene, Vector2 point) {
  return handlerAt<ClickHandler>(scene, point);
}

Component* textHandlerAt(const Scene& scene, Vector2 point) {
  return handlerAt<TextInputHandler>(scene, point);
}

void PointerRouter::setFocus(Component* handler) {
  // Two empty handles compare equal, so clearing a focus that was never set tells nobody.
  if (Handle<Component>(handler) == mFocus) return;
  const Handle<Component> old = mFocus;
  // Switched before the calls, so focus() read inside onFocusLost already answers the new handler.
  mFocus = handler;
  tell<TextInputHandler>(old, "onFocusLost", [](TextInputHandler& h) { h.onFocusLost(); });
  tell<TextInputHandler>(mFocus, "onFocusGained", [](TextInputHandler& h) { h.onFocusGained(); });
}

void PointerRouter::deliver(Scene& scene, const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.mType) {
      case InputEvent::Type::PointerDown:
        hover(scene, e.mPosition);
        press(scene, e.mPosition);
        break;
      case InputEvent::Type::PointerMove:
        hover(scene, e.mPosition);
        move(e.mPosition);
        break;
      case InputEvent::Type::PointerUp:
        // A release may arrive at a point no move reported. With a drag target, down at (0, 0) and
        // up at (12, 0) first begins a drag here, which keeps release from clicking.
        move(e.mPosition);
        release(scene, e.mPosition);
        hover(scene, e.mPosition);
        break;
      case InputEvent::Type::Wheel:
        hover(scene, e.mPosition);
        tell<ScrollHandler>(handlerAt<ScrollHandler>(scene, e.mPosition), "onScroll",
                            [&](ScrollHandler& h) { h.onScroll(e.mDelta); });
        break;
      case InputEvent::Type::Text:
        tell<TextInputHandler>(mFocus, "onTextInput",
                               [&](TextInputHandler& h) { h.onTextInput(e.mText); });
        break;
      case InputEvent::Type::KeyDown:
        tell<TextInputHandler>(mFocus, "onKeyInput",
                               [&](TextInputHandler& h) { h.onKeyInput(e.mKey); });
        break;
      case InputEvent::Type::KeyUp:
        break;
    }
  }
}

void PointerRouter::press(Scene& scene, Vector2 point) {
  if (mPointerDown) {  // a second press without a release: end the first one, without a click
    mPressed.reset();
    release(scene, point);
  }
  // One hit serves every handler kind, though each may be found on a different node above it. On a
  // miss hit is null, all the lookups give null and the focus is cleared.
  Node* hit = hitTest(scene, point);
  mPointerDown = true;
  mDragging = false;
  mDownPoint = mLastPoint = point;
  mPressed = nearestHandler<ClickHandler>(hit);
  mPressTarget = nearestHandler<PressHandler>(hit);
  mDragTarget = nearestHandler<DragHandler>(hit);
  setFocus(nearestHandler<TextInputHandler>(hit));
  tell<PressHandler>(mPressTarget, "onPointerDown",
                     [&](PressHandler& h) { h.onPointerDown(point); });
}

void PointerRouter::move(Vector2 point) {
  // Without a live drag target the distance is never looked at, so such a press can still click
  // however far it wandered.
  if (!mPointerDown || !mDragTarget || point == mLastPoint) return;
  mLastPoint = point;
  if (!mDragging) {
    // Measured from the down point, not the last one, so small steps add up: moves to 4, 8 and 12
    // units away start the drag at the third. Exactly 10 starts it too.
    if (distance(point, mDownPoint) < kDragThreshold) return;
    mDragging = true;
    mPressed.reset();
    tell<DragHandler>(mDragTarget, "onBeginDrag",
                      [&](DragHandler& h) { h.onBeginDrag(mDownPoint); });
  }
  // Also runs in the call that began the drag, so onBeginDrag with the down point is followed at
  // once by onDrag with the current one.
  tell<DragHandler>(mDragTarget, "onDrag", [&](DragHandler& h) { h.onDrag(point); });
}

void PointerRouter::release(Scene& scene, Vector2 point) {
  if (!mPointerDown) return;
  mPointerDown = false;
  if (mDragging) {
    mDragging = false;
    tell<DragHandler>(mDragTarget, "onEndDrag", [&](DragHandler& h) { h.onEndDrag(point); });
  }
  mDragTarget.reset();
  const Handle<Component> pressTarget = mPressTarget;
  mPressTarget.reset();
  tell<PressHandler>(pressTarget, "onPointerUp", [&](PressHandler& h) { h.onPointerUp(point); });
  const Handle<Component> pressed = mPressed;
  mPressed.reset();
  // Looked up afresh after onPointerUp has run. Handlers are compared, not nodes, so going down on
  // one child of a button and up on another still clicks.
  if (pressed && clickHandlerAt(scene, point) == pressed.get())
    tell<ClickHandler>(pressed, "onPointerClick", [](ClickHandler& h) { h.onPointerClick(); });
}

void PointerRouter::hover(Scene& scene, Vector2 point) {
  const Handle<Component> now = handlerAt<HoverHandler>(scene, point);
  // Moving between nodes that share a handler tells nothing. This runs only on pointer and wheel
  // events, so a node sliding under a resting pointer is noticed at the next one.
  if (now == mHovered) return;
  const Handle<Component> old = mHovered;
  mHovered = now;
  tell<HoverHandler>(old, "onPointerExit", [](HoverHandler& h) { h.onPointerExit(); });
  tell<HoverHandler>(now, "onPointerEnter", [](HoverHandler& h) { h.onPointerEnter(); });
}

}  // namespace tl::engine
