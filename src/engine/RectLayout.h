// Layout rectangles. Every node has one; a node's rectangle is placed inside its parent's (root
// nodes inside the canvas) by anchors, a pivot, an offset and a size, then scaled:
//   - anchorMin / anchorMax: corners of the anchor region, as fractions of the parent rectangle;
//   - pivot: the node's own reference point, as a fraction of its rectangle;
//   - anchoredPosition: where the pivot sits, relative to the same fraction of the anchor region;
//   - sizeDelta: the node's size minus the anchor region's size (the plain size when both anchors
//     are the same point);
//   - the node's local scale scales its rectangle and everything below it about the pivot.
// The canvas is the 1920 × 1080 landscape reference screen, origin at the bottom left, y up.
// Backends map it onto the real screen.
#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace tl::engine {

inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

struct Rect {
  float x = 0;  // left
  float y = 0;  // bottom
  float width = 0;
  float height = 0;

  // Edges count as inside.
  bool contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct RectLayout {
  Vector2 mAnchorMin{0.5f, 0.5f};
  Vector2 mAnchorMax{0.5f, 0.5f};
  Vector2 mPivot{0.5f, 0.5f};
  Vector2 mAnchoredPosition;
  Vector2 mSizeDelta;
  friend bool operator==(const RectLayout&, const RectLayout&) = default;
};

// A placed rectangle: the rectangle in its own units (origin at its pivot) and how those units map
// onto the canvas (canvas point = mOrigin + mScale × local point).
struct CanvasFrame {
  Rect mLocalRect;
  Vector2 mOrigin;
  Vector2 mScale{1, 1};

  // The rectangle on the canvas (a negative scale mirrors it; the result keeps a positive size).
  Rect canvasRect() const;
};

// The canvas itself.
CanvasFrame canvasFrame();
// The frame of a child with the given layout and local scale inside its parent's frame.
CanvasFrame childFrame(const CanvasFrame& parent, const RectLayout& layout, const Vector3& scale);

}  // namespace tl::engine
