// CameraAdaptation: keeps the visible width of the 1080 × 1920 design on every screen. Before its
// camera renders, an orthographic camera gets a size for the screen's aspect and a perspective one
// a projection matrix that keeps the design's horizontal extent (rebuilt only when the lens or
// the screen changed). Then callBack runs.
#pragma once

#include "app/CallBack.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace tl {

class CameraAdaptation : public engine::Component {
 public:
  float initOrthoSize = 9;
  float initWidth = 1080;
  float initHeight = 1920;
  engine::Handle<engine::Camera> _MainCamera;
  // The lens and screen the cached matrix was built for.
  float fov = 0;
  float nearClip = 0;
  float farClip = 0;
  float screenWidth = 0;
  float screenHight = 0;
  float fixAsp = 0.5625f;
  engine::Matrix4x4 _projMatAdapt;
  CallBack<> callBack;

  // The camera on this node, looked up once.
  engine::Camera* MainCamera();
  void SetOrthographicFixed();
  void SetTheCameraProjectionMatrix4X4();

 protected:
  void onBeforeRender() override;
};

}  // namespace tl
