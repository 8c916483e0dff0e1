// A view onto content larger than it, as for the dialog log: the content node (usually a child of
// the viewport, which carries a Mask so only what lies inside it is drawn and can be pressed)
// moves under the viewport by dragging, by the wheel and from code.
//
// Positions are normalized per axis: 0 shows the content's left or bottom end, 1 its right or top
// end. Content smaller than the view counts as stretched to the view's size from its pivot (a
// short list anchored at its top stays at the top). With Clamped movement the content always
// covers the view on the axes that scroll; Unrestricted lets it go anywhere. Only the enabled axes
// move. The wheel moves the content by scrollSensitivity canvas units a notch (InputEvent.h says
// which way is which; on a one-axis view the other axis of the wheel counts too). Listeners get
// the normalized position whenever the content moves. Before each render the content's layout is
// brought up to date and, when clamped, the content is pulled back to cover the view (a list that
// shrank). The scroll view catches the pointer over its own rectangle.
// Serialized fields: "content", "viewport" (node paths; the viewport is the scroll view's own
// node unless set), "horizontal", "vertical", "movementType" ("Unrestricted", "Clamped"),
// "scrollSensitivity".
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/RectLayout.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/Listeners.h"

namespace tl::engine {

class ComponentRegistry;

enum class MovementType { Unrestricted, Clamped };
void readField(const nlohmann::json& value, MovementType& out, const FieldContext& context);

class ScrollView : public Component,
                   public PointerTarget,
                   public DragHandler,
                   public ScrollHandler {
 public:
  bool mHorizontal = true;
  bool mVertical = true;
  MovementType mMovementType = MovementType::Clamped;
  float mScrollSensitivity = 40;

  Node* content() const { return mContent.get(); }
  void setContent(Node* content) { mContent = content; }
  Node* viewport() const;
  // The viewport's rectangle on the canvas, which its Mask clips to.
  Rect viewportRect() const;

  // From the rectangles as they are laid out now; 0 for an axis without content.
  Vector2 normalizedPosition() const;
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  // Setting brings the content's layout up to date first. Clamped movement keeps 0-1.
  void setNormalizedPosition(Vector2 position);
  void setHorizontalNormalizedPosition(float position);
  void setVerticalNormalizedPosition(float position);
  // Shows the bottom end of the content, as for a log that has just grown.
  void scrollToBottom() { setVerticalNormalizedPosition(0); }
  // Moves the content by canvas units on the enabled axes (kept covering the view when clamped).
  void moveContentBy(Vector2 delta);

  void addListener(std::function<void(Vector2)> listener) { mListeners.add(std::move(listener)); }

  bool catchesPointer() const override { return true; }
  void onBeginDrag(Vector2 start) override;
  void onDrag(Vector2 point) override;
  void onEndDrag(Vector2) override {}
  void onScroll(Vector2 notches) override;

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onBeforeRender() override;

 private:
  // The view and the content on the canvas, the content stretched to the view where smaller.
  struct Bounds {
    Rect mView;
    Rect mContent;
  };
  Bounds bounds() const;
  // How far the content, moved by `delta`, must move back to cover the view (Clamped only).
  Vector2 clampOffset(Vector2 delta) const;
  // Moves the content by canvas units and tells the listeners.
  void shiftContent(Vector2 delta);
  void setAxisPosition(int axis, float position);

  Handle<Node> mContent;
  Handle<Node> mViewport;
  Vector2 mDragStartPointer;
  Vector2 mDragStartContent;  // the content's anchored position when the drag began
  Listeners<Vector2> mListeners;
};

}  // namespace tl::engine
