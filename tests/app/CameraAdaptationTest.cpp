/*
 * Checks the projection that CameraAdaptation gives a camera on different screen shapes.
 * CameraWorld builds an engine around a renderer that draws nothing and only reports a size, so a
 * test can change screen or lens, run a frame and read the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "app/AppTestSupport.h"
#include "app/CameraAdaptation.h"
#include "engine/Backends.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace tl {
namespace {

// A screen of a given size.
class SizedRenderer : public engine::Renderer {
 public:
  SizedRenderer(int w, int h) : mWidth(w), mHeight(h) {}
  void render(const engine::Scene&) override {}
  int screenWidth() const override { return mWidth; }
  int screenHeight() const override { return mHeight; }
  void setFullScreen(bool) override {}
  int mWidth;
  int mHeight;
};

struct CameraWorld {
  explicit CameraWorld(int w, int h, bool orthographic) {
    auto renderer = std::make_unique<SizedRenderer>(w, h);
    // Taken before the move below: the engine owns the renderer from then on, and the pointer is
    // good only as long as the engine.
    screen = renderer.get();
    engine = std::make_unique<engine::Engine>(testing::appResources(),
                                              engine::Backends{std::move(renderer), {}, {}});
    engine::Node& node = engine->scene().createNode("Camera");
    camera = &node.addComponent<engine::Camera>();
    camera->mOrthographic = orthographic;
    adaptation = &node.addComponent<CameraAdaptation>();
    adaptation->callBack = [this] { ++callbacks; };
  }
  SizedRenderer* screen;
  std::unique_ptr<engine::Engine> engine;
  engine::Camera* camera;
  CameraAdaptation* adaptation;
  int callbacks = 0;
};

TEST(CameraAdaptation, AnOrthographicCameraKeepsTheDesignsWidth) {
  struct Case {
    int width, height;
    float size;
  };
  // Size * width / height is 5.0625 in each case, so the visible width stays the same: 9 * 1080 /
  // 1920 equals 10.125 * 1080 / 2160.
  for (const Case& c : {Case{1080, 1920, 9}, Case{1080, 2160, 10.125f}, Case{2160, 1920, 4.5f}}) {
    CameraWorld w(c.width, c.height, true);
    w.engine->runFrame();
    EXPECT_FLOAT_EQ(w.camera->mOrthographicSize, c.size) << c.width << "x" << c.height;
    EXPECT_EQ(w.callbacks, 1);
  }
}

TEST(CameraAdaptation, APerspectiveMatrixIsRebuiltOnlyWhenLensOrScreenChange) {
  CameraWorld w(1080, 2160, false);
  w.camera->mFieldOfView = 60;
  w.camera->mNearClipPlane = 1;
  w.camera->mFarClipPlane = 101;
  w.engine->runFrame();
  // 0.5625 is 1080 / 1920, so e is half the view's width at distance 1, about 0.325 at 60 degrees.
  // The lens alone fixes it; the height follows the screen, here twice e.
  const float e = 0.5625f * std::tan(60 * std::numbers::pi_v<float> / 180 * 0.5f);
  const engine::Matrix4x4& m = w.camera->mProjectionMatrix;
  EXPECT_FLOAT_EQ(m.at(0, 0), 1 / e);
  EXPECT_FLOAT_EQ(m.at(1, 1), 1 / (e * 2160 / 1080));
  EXPECT_FLOAT_EQ(m.at(2, 2), 102.0f / -100);
  EXPECT_FLOAT_EQ(m.at(2, 3), 2 * 101.0f / -100);
  EXPECT_FLOAT_EQ(m.at(3, 2), -1);
  EXPECT_FLOAT_EQ(m.at(3, 3), 0);

  // A cached matrix is applied as it is while nothing changed.
  w.adaptation->_projMatAdapt.at(3, 3) = 42;
  w.engine->runFrame();
  EXPECT_FLOAT_EQ(w.camera->mProjectionMatrix.at(3, 3), 42);
  w.screen->mWidth = 1440;
  w.engine->runFrame();
  EXPECT_FLOAT_EQ(w.camera->mProjectionMatrix.at(1, 1), 1 / (e * 2160 / 1440));
  w.camera->mFieldOfView = 50;
  w.engine->runFrame();
  const float e50 = 0.5625f * std::tan(50 * std::numbers::pi_v<float> / 180 * 0.5f);
  // Element (0, 0) does not depend on the screen, so only the new lens moves it, from about 3.08
  // to 3.81.
  EXPECT_FLOAT_EQ(w.camera->mProjectionMatrix.at(0, 0), 1 / e50);
}

}  // namespace
}  // namespace tl
