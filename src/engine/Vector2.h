// A point or a size on the 2-D layout canvas.
#pragma once

namespace tl::engine {

struct Vector2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

// The coordinate along an axis: 0 is x, 1 is y.
inline float& along(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace tl::engine
