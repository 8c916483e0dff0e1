/*
 * Places rectangles from the canvas downwards, one parent frame at a time. Each frame keeps its
 * rectangle unscaled in its own units and carries the accumulated origin and scale, so canvas
 * coordinates are worked out only in canvasRect().
 */
#include "engine/RectLayout.h"

#include <algorithm>

namespace tl::engine {

Rect CanvasFrame::canvasRect() const {
  const float x0 = mOrigin.x + mScale.x * mLocalRect.x;
  const float x1 = mOrigin.x + mScale.x * (mLocalRect.x + mLocalRect.width);
  const float y0 = mOrigin.y + mScale.y * mLocalRect.y;
  const float y1 = mOrigin.y + mScale.y * (mLocalRect.y + mLocalRect.height);
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) - std::min(x0, x1),
          std::max(y0, y1) - std::min(y0, y1)};
}

CanvasFrame canvasFrame() {
  return {{0, 0, kCanvasWidth, kCanvasHeight}, {0, 0}, {1, 1}};
}

CanvasFrame childFrame(const CanvasFrame& parent, const RectLayout& layout, const Vector3& scale) {
  const Rect& p = parent.mLocalRect;
  // The anchor region in the parent's units.
  const float ax0 = p.x + layout.mAnchorMin.x * p.width;
  const float ay0 = p.y + layout.mAnchorMin.y * p.height;
  const float ax1 = p.x + layout.mAnchorMax.x * p.width;
  const float ay1 = p.y + layout.mAnchorMax.y * p.height;
  // With anchors 0 and 1 in a parent 1920 wide, a size delta of -20 gives 1920 - 20 = 1900. With
  // equal anchors the region is empty and the delta is the whole width.
  const float width = ax1 - ax0 + layout.mSizeDelta.x;
  const float height = ay1 - ay0 + layout.mSizeDelta.y;
  // The pivot in the parent's units.
  const float px = ax0 + (ax1 - ax0) * layout.mPivot.x + layout.mAnchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * layout.mPivot.y + layout.mAnchoredPosition.y;
  CanvasFrame frame;
  // Local zero is the pivot: pivot 0.5 and width 100 put the left edge at -50.
  frame.mLocalRect = {-layout.mPivot.x * width, -layout.mPivot.y * height, width, height};
  // Only the parent's scale moves the pivot. The node's own scale goes into mScale alone, so
  // scaling a node leaves its pivot where it was.
  frame.mOrigin = {parent.mOrigin.x + parent.mScale.x * px,
                   parent.mOrigin.y + parent.mScale.y * py};
  frame.mScale = {parent.mScale.x * scale.x, parent.mScale.y * scale.y};
  return frame;
}

}  // namespace tl::engine
