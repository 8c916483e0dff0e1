// Maps the 1920 × 1080 reference canvas (RectLayout.h) onto a window of any size keeping its
// proportions, for renderers (where to draw) and pointer input (where a click lands): the canvas
// is scaled by the smaller of the two ratios and centred, with bars where the window's proportions
// differ (top and bottom, or left and right). Window pixels count from the top-left corner, y
// down; the canvas from the bottom-left corner, y up.
#pragma once

#include "engine/RectLayout.h"
#include "engine/Vector2.h"

namespace tl::engine {

class CanvasScaler {
 public:
  // Sizes below 1 pixel count as 1.
  CanvasScaler(int windowWidth, int windowHeight);

  // Window pixels per canvas unit.
  float scale() const { return mScale; }
  // The canvas's area in the window; x and y are its top-left corner.
  Rect canvasArea() const;
  Vector2 toWindow(Vector2 canvasPoint) const;
  // Points in the bars map outside the canvas.
  Vector2 toCanvas(Vector2 windowPoint) const;
  // A canvas rectangle in the window; x and y are its top-left corner.
  Rect toWindow(const Rect& canvasRect) const;

 private:
  float mScale = 1;
  Vector2 mOffset;  // the canvas's top-left corner in the window
};

}  // namespace tl::engine
