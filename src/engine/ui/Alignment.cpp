/*
 * An alignment's value counts the nine places row by row in threes, so its remainder by 3 is the
 * column and its quotient the row. The enumerators and kNames must keep that order.
 */
#include "engine/ui/Alignment.h"

#include "engine/ui/EnumField.h"

namespace tl::engine {

float horizontalFraction(Alignment alignment) {
  return static_cast<float>(static_cast<int>(alignment) % 3) / 2;
}

// LowerCenter is 7: the integer 7 / 3 gives row 2, and 2 / 2 gives 1.
float verticalFractionFromTop(Alignment alignment) {
  return static_cast<float>(static_cast<int>(alignment) / 3) / 2;
}

void readField(const nlohmann::json& value, Alignment& out, const FieldContext&) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  readEnumByName(value, out, kNames);
}

}  // namespace tl::engine
