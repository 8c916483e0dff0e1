// Enums that templates write by name ("MiddleCenter", "Sliced"): each such enum declares a
// readField overload (found next to FieldValues.h's by argument-dependent lookup) that calls this
// with the names in the enum's order.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

#include "engine/FieldValues.h"

namespace tl::engine {

template <class Enum, size_t N>
void readEnumByName(const nlohmann::json& value, Enum& out,
                    const std::array<std::string_view, N>& names) {
  if (value.is_string())
    for (size_t i = 0; i < N; ++i)
      if (names[i] == value.get_ref<const std::string&>()) {
        out = static_cast<Enum>(i);
        return;
      }
  std::string list;
  for (size_t i = 0; i < N; ++i) list += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
  throw FieldError("expected one of " + list);
}

}  // namespace tl::engine
