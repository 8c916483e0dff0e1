/*
 * Fits the camera to the screen before it renders: the orthographic branch recomputes the size,
 * the perspective branch assigns a cached matrix, and callBack runs after either. Without a camera
 * on the node nothing happens, callBack included.
 */
#include "app/CameraAdaptation.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Engine.h"

namespace tl {

namespace {

bool differs(float a, float b) {
  // With the smallest positive float as limit, this is practically an exact comparison.
  return std::fabs(a - b) > std::numeric_limits<float>::denorm_min();
}

}  // namespace

engine::Camera* CameraAdaptation::MainCamera() {
  if (!_MainCamera) _MainCamera = node().getComponent<engine::Camera>();
  return _MainCamera.get();
}

void CameraAdaptation::SetOrthographicFixed() {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  const auto& renderer = engine().renderer();
  const float screenAspect =
      static_cast<float>(renderer.screenWidth()) / static_cast<float>(renderer.screenHeight());
  // On a 1080 × 2160 screen the aspect is 0.5, so 9 * 0.5625 / 0.5 gives 10.125, and size times
  // aspect stays 5.0625.
  camera->mOrthographicSize = initOrthoSize * (initWidth / initHeight) / screenAspect;
}

void CameraAdaptation::SetTheCameraProjectionMatrix4X4() {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  const auto& renderer = engine().renderer();
  const float f = camera->mFieldOfView;
  const float n = camera->mNearClipPlane;
  const float r = camera->mFarClipPlane;
  const auto w = static_cast<float>(renderer.screenWidth());
  const auto h = static_cast<float>(renderer.screenHeight());
  if (differs(f, fov) || differs(n, nearClip) || differs(r, farClip) || differs(w, screenWidth) ||
      differs(h, screenHight)) {
    fov = f;
    nearClip = n;
    farClip = r;
    screenWidth = w;
    screenHight = h;
    // e is half the near plane's width, taken from the design aspect instead of the screen's; the
    // height follows from h / w. With f at 90, n / e is about 1.78 on every screen.
    const float e = fixAsp * n * std::tan(f * std::numbers::pi_v<float> / 180 * 0.5f);
    _projMatAdapt.at(0, 0) = n / e;
    _projMatAdapt.at(1, 1) = n / (e * h / w);
    _projMatAdapt.at(2, 2) = (n + r) / (n - r);
    _projMatAdapt.at(2, 3) = 2 * n * r / (n - r);
    _projMatAdapt.at(3, 2) = -1;
    _projMatAdapt.at(0, 2) = 0;
    _projMatAdapt.at(1, 2) = 0;
  }
  camera->mProjectionMatrix = _projMatAdapt;
}

void CameraAdaptation::onBeforeRender() {
  const engine::Camera* camera = MainCamera();
  if (!camera) return;
  if (camera->mOrthographic)
    SetOrthographicFixed();
  else
    SetTheCameraProjectionMatrix4X4();
  callBack();
}

}  // namespace tl
