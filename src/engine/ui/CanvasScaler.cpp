/*
 * Derives one scale and one offset from the window's size; every conversion uses these two, so
 * drawing and pointer input agree.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace tl::engine {

CanvasScaler::CanvasScaler(int windowWidth, int windowHeight) {
  // At least 1 pixel keeps the scale above 0, as toCanvas divides by it.
  const auto width = static_cast<float>(std::max(windowWidth, 1));
  const auto height = static_cast<float>(std::max(windowHeight, 1));
  // A 3840 × 1080 window gives min(2, 1) = 1 and bars 960 pixels wide left and right.
  mScale = std::min(width / kCanvasWidth, height / kCanvasHeight);
  mOffset = {(width - kCanvasWidth * mScale) / 2, (height - kCanvasHeight * mScale) / 2};
}

Rect CanvasScaler::canvasArea() const {
  return {mOffset.x, mOffset.y, kCanvasWidth * mScale, kCanvasHeight * mScale};
}

Vector2 CanvasScaler::toWindow(Vector2 p) const {
  return {mOffset.x + p.x * mScale, mOffset.y + (kCanvasHeight - p.y) * mScale};
}

Vector2 CanvasScaler::toCanvas(Vector2 p) const {
  return {(p.x - mOffset.x) / mScale, kCanvasHeight - (p.y - mOffset.y) / mScale};
}

// With y up in the canvas, the top edge is y + height.
Rect CanvasScaler::toWindow(const Rect& r) const {
  const Vector2 topLeft = toWindow(Vector2{r.x, r.y + r.height});
  return {topLeft.x, topLeft.y, r.width * mScale, r.height * mScale};
}

}  // namespace tl::engine
