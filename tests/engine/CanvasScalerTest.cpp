/*
 * Checks how a canvas of 1920 by 1080 is fitted into windows of other shapes, and that points and
 * rectangles are converted to match.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"

namespace tl::engine {
namespace {

TEST(CanvasScaler, KeepsTheCanvasProportionsInAnyWindow) {
  struct Case {
    int width, height;
    float scale;
    Rect area;  // the canvas in the window, from its top-left corner
  };
  // The smaller of the two ratios is the scale. For 800x800 that is 800 / 1920, giving a height of
  // 450 and bars of (800 - 450) / 2 = 175.
  const Case cases[] = {
      {1920, 1080, 1, {0, 0, 1920, 1080}},
      {960, 540, 0.5f, {0, 0, 960, 540}},
      {1920, 1200, 1, {0, 60, 1920, 1080}},   // bars above and below
      {2560, 1080, 1, {320, 0, 1920, 1080}},  // bars left and right
      {800, 800, 800.0f / 1920, {0, 175, 800, 450}},
      {0, -5, 1.0f / 1920, {0, 0.21875f, 1, 0.5625f}},  // no window is one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const CanvasScaler scaler(c.width, c.height);
    EXPECT_FLOAT_EQ(scaler.scale(), c.scale);
    EXPECT_EQ(scaler.canvasArea(), c.area);
    // Canvas y runs upwards and window y downwards, so the canvas origin lands on the lower edge
    // of the area.
    const Vector2 bottomLeft = scaler.toWindow(Vector2{0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, c.area.x);
    EXPECT_FLOAT_EQ(bottomLeft.y, c.area.y + c.area.height);
    const Vector2 back = scaler.toCanvas(scaler.toWindow(Vector2{480, 270}));
    EXPECT_NEAR(back.x, 480, 1e-2);
    EXPECT_NEAR(back.y, 270, 1e-2);
  }
  const CanvasScaler wide(2560, 1080);
  EXPECT_LT(wide.toCanvas({100, 500}).x, 0) << "a click in the bar lands outside the canvas";
  // The top edge at 980 + 100 = 1080 becomes window y 0, and x moves by the bar of 320.
  EXPECT_EQ(wide.toWindow(Rect{0, 980, 200, 100}), (Rect{320, 0, 200, 100}));
}

}  // namespace
}  // namespace tl::engine
