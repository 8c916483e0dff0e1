// A colour with red, green, blue and alpha in 0..1, as UI texts and images take it.
#pragma once

namespace tl::engine {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace tl::engine
