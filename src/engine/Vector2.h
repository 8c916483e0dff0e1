// A point or a size on the 2-D layout canvas.
#pragma once

namespace tl::engine {

struct Vector2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace tl::engine
