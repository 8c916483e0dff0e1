// Where something sits in a rectangle: a row (upper, middle, lower) and a column (left, center,
// right). Texts align their lines by it and layout groups their children. Templates write the
// names ("MiddleCenter").
#pragma once

#include <nlohmann/json.hpp>

namespace tl::engine {

struct FieldContext;

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The column as a fraction of the width from the left (0, 0.5, 1).
float horizontalFraction(Alignment alignment);
// The row as a fraction of the height from the top (0, 0.5, 1).
float verticalFractionFromTop(Alignment alignment);

// The serialized form: the name. Throws FieldError for anything else.
void readField(const nlohmann::json& value, Alignment& out, const FieldContext& context);

}  // namespace tl::engine
