// A camera's lens: the projection it would render the scene with. The UI renderers draw the
// canvas without it; components that adapt the projection to the screen set it.
#pragma once

#include <array>

#include "engine/Component.h"

namespace tl::engine {

// A 4 × 4 matrix, row-major, all zero at start.
struct Matrix4x4 {
  std::array<float, 16> mValues{};

  float& at(int row, int column) { return mValues[static_cast<size_t>(row * 4 + column)]; }
  float at(int row, int column) const { return mValues[static_cast<size_t>(row * 4 + column)]; }
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

class Camera : public Component {
 public:
  bool mOrthographic = false;
  float mOrthographicSize = 5;  // half the visible height, in world units
  float mFieldOfView = 60;      // vertical, in degrees
  float mNearClipPlane = 0.3f;
  float mFarClipPlane = 1000;
  Matrix4x4 mProjectionMatrix;
};

}  // namespace tl::engine
