/*
 * Moves a content node under a viewport by changing the content's anchored position. Drags and the
 * wheel go through moveContentBy, which drops disabled axes and corrects the move with
 * clampOffset; the normalized setters work out their own move in setAxisPosition. Both end in
 * shiftContent, which converts canvas units to the content's parent units and calls the listeners.
 * The geometry comes from bounds, so whatever changes the layout must be followed by updateLayout
 * before positions are worked out, as setAxisPosition and onBeforeRender do.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/ui/Layout.h"

namespace tl::engine {

namespace {

// In canvas units; differences this small count as none, so rounding errors neither move the
// content nor call listeners.
constexpr float kTolerance = 0.001f;

float along(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}

float sizeAlong(const Rect& r, int axis) {
  return axis == 0 ? r.width : r.height;
}

// Canvas units per unit of the node's anchored position.
Vector2 parentScale(const Node& node) {
  return node.parent() ? node.parent()->frame().mScale : Vector2{1, 1};
}

}  // namespace

void readField(const nlohmann::json& value, MovementType& out, const FieldContext&) {
  static constexpr std::array<std::string_view, 2> kNames = {"Unrestricted", "Clamped"};
  readEnumByName(value, out, kNames);
}

Node* ScrollView::viewport() const {
  Node* set = mViewport.get();
  return set ? set : &node();
}

Rect ScrollView::viewportRect() const {
  return viewport()->screenRect();
}

ScrollView::Bounds ScrollView::bounds() const {
  Bounds b{viewportRect(), mContent.get() ? mContent.get()->screenRect() : Rect{}};
  if (const Node* content = mContent.get()) {
    const Vector2 pivot = content->layout().mPivot;
    // With a view from 0 to 300 and content from 200 to 300 on an axis with pivot 1, the start
    // moves back by 200 * 1 and the content counts as 0 to 300. With pivot 0 the start stays and
    // only the far end grows.
    if (b.mContent.width < b.mView.width) {
      b.mContent.x -= (b.mView.width - b.mContent.width) * pivot.x;
      b.mContent.width = b.mView.width;
    }
    if (b.mContent.height < b.mView.height) {
      b.mContent.y -= (b.mView.height - b.mContent.height) * pivot.y;
      b.mContent.height = b.mView.height;
    }
  }
  return b;
}

Vector2 ScrollView::normalizedPosition() const {
  if (!mContent) return {};
  const Bounds b = bounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = sizeAlong(b.mContent, axis) - sizeAlong(b.mView, axis);
    const float offset = along(b.mView, axis) - along(b.mContent, axis);
    // With a view from 0 to 300 and content from -50 to 450, 200 units are hidden and the offset
    // is 50, giving 0.25. Without hidden length there is nothing to divide by, so the result is
    // just 0 or 1.
    along(out, axis) = hidden <= kTolerance ? (offset > kTolerance ? 1.0f : 0.0f) : offset / hidden;
  }
  return out;
}

void ScrollView::setNormalizedPosition(Vector2 position) {
  setAxisPosition(0, position.x);
  setAxisPosition(1, position.y);
}

void ScrollView::setHorizontalNormalizedPosition(float position) {
  setAxisPosition(0, position);
}

void ScrollView::setVerticalNormalizedPosition(float position) {
  setAxisPosition(1, position);
}

void ScrollView::setAxisPosition(int axis, float position) {
  Node* content = mContent.get();
  // A NaN would pass through std::clamp and spoil the anchored position for good.
  if (!content || std::isnan(position)) return;
  updateLayout(*content);
  if (mMovementType == MovementType::Clamped) position = std::clamp(position, 0.0f, 1.0f);
  const Bounds b = bounds();
  const float hidden = sizeAlong(b.mContent, axis) - sizeAlong(b.mView, axis);
  Vector2 delta;
  // Solves normalizedPosition for the move: with 200 units hidden, a view starting at 0 and
  // content at -200, position 0.25 puts the start at -50, a move of 150.
  along(delta, axis) = along(b.mView, axis) - position * hidden - along(b.mContent, axis);
  shiftContent(delta);
}

void ScrollView::moveContentBy(Vector2 delta) {
  if (!mHorizontal) delta.x = 0;
  if (!mVertical) delta.y = 0;
  // The correction is worked out before anything moves, so listeners hear of one final move, not
  // of an overshoot and its return.
  const Vector2 offset = clampOffset(delta);
  shiftContent({delta.x + offset.x, delta.y + offset.y});
}

void ScrollView::onBeginDrag(Vector2 start) {
  mDragStartPointer = start;
  if (const Node* content = mContent.get()) mDragStartContent = content->layout().mAnchoredPosition;
}

void ScrollView::onDrag(Vector2 point) {
  const Node* content = mContent.get();
  if (!content) return;
  // Where the content would be had it followed the pointer since the start, as a canvas move
  // from where it is.
  const Vector2 scale = parentScale(*content);
  // Measuring from the start of the drag keeps clamped overshoot from being lost: a pointer
  // dragged 50 units past the end must come back those 50 before the content follows again.
  const Vector2 now = content->layout().mAnchoredPosition;
  moveContentBy({(mDragStartContent.x - now.x) * scale.x + point.x - mDragStartPointer.x,
                 (mDragStartContent.y - now.y) * scale.y + point.y - mDragStartPointer.y});
}

void ScrollView::onScroll(Vector2 notches) {
  if (mVertical && !mHorizontal) {
    // The stronger wheel axis wins. With notches (2, 0) on a vertical view y becomes -2, which
    // moves the content by +80 at a sensitivity of 40.
    if (std::abs(notches.x) > std::abs(notches.y)) notches.y = -notches.x;
    notches.x = 0;
  }
  if (mHorizontal && !mVertical) {
    if (std::abs(notches.y) > std::abs(notches.x)) notches.x = -notches.y;
    notches.y = 0;
  }
  moveContentBy({-notches.x * mScrollSensitivity, -notches.y * mScrollSensitivity});
}

void ScrollView::onBeforeRender() {
  Node* content = mContent.get();
  if (!content) return;
  updateLayout(*content);
  const Vector2 offset = clampOffset({});
  if (offset != Vector2{}) shiftContent(offset);
}

Vector2 ScrollView::clampOffset(Vector2 delta) const {
  if (mMovementType != MovementType::Clamped || !mContent) return {};
  const Bounds b = bounds();
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? mHorizontal : mVertical)) continue;
    const float min = along(b.mContent, axis) + along(delta, axis);
    const float max = min + sizeAlong(b.mContent, axis);
    const float viewMin = along(b.mView, axis);
    const float viewMax = viewMin + sizeAlong(b.mView, axis);
    // For a view from 0 to 300 and content from -200 to 300, a delta of 250 would put the start at
    // 50, so the offset is -50. Since bounds makes the content at least as long as the view, a gap
    // can open at only one end.
    if (min > viewMin + kTolerance)
      along(offset, axis) = viewMin - min;
    else if (max < viewMax - kTolerance)
      along(offset, axis) = viewMax - max;
  }
  return offset;
}

void ScrollView::shiftContent(Vector2 delta) {
  Node* content = mContent.get();
  if (!content || (std::abs(delta.x) < kTolerance && std::abs(delta.y) < kTolerance)) return;
  const Vector2 scale = parentScale(*content);
  Vector2& position = content->layout().mAnchoredPosition;
  // An axis scaled to zero is left alone, as no anchored move could show there and the division
  // would fail.
  if (scale.x != 0) position.x += delta.x / scale.x;
  if (scale.y != 0) position.y += delta.y / scale.y;
  mListeners.call(*this, "value", normalizedPosition());
}

void ScrollView::registerClass(ComponentRegistry& registry) {
  registry.add<ScrollView>("ScrollView")
      .field("content", &ScrollView::mContent)
      .field("viewport", &ScrollView::mViewport)
      .field("horizontal", &ScrollView::mHorizontal)
      .field("vertical", &ScrollView::mVertical)
      .field("movementType", &ScrollView::mMovementType)
      .field("scrollSensitivity", &ScrollView::mScrollSensitivity);
}

}  // namespace tl::engine
