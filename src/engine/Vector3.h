// A point or direction in 3-D space; also the "vector3" value of the data tables.
#pragma once

namespace tl::engine {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace tl::engine
