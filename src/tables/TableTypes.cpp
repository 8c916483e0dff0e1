/*
 * Turns a boxed value into display text by dispatching on the type the variant holds. valueText
 * picks a nested, flat or single form at compile time; the nested forms go through listText or
 * scalarText, and every float ends up in shortest.
 */
#include "tables/TableTypes.h"

#include <charconv>
#include <type_traits>

namespace tl {

namespace {

std::string shortest(float v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

template <class T>
std::string scalarText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_same_v<T, float>) {
    return shortest(v);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return shortest(v.x) + "|" + shortest(v.y) + "|" + shortest(v.z);
  }
}

template <class T>
std::string listText(const std::vector<T>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += '|';
    // The cast turns the proxy element of a std::vector<bool> into a real bool, so T is deduced as
    // bool.
    out += scalarText(static_cast<T>(list[i]));
  }
  return out;
}

}  // namespace

std::string valueText(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, std::vector<Vector3>>) {
          std::string out;
          for (const Vector3& e : v) out += "[" + scalarText(e) + "]";
          return out;
        } else if constexpr (std::is_same_v<T, std::vector<std::vector<int32_t>>> ||
                             std::is_same_v<T, std::vector<std::vector<float>>> ||
                             std::is_same_v<T, std::vector<std::vector<std::string>>>) {
          std::string out;
          // An empty inner list still leaves its brackets: {{1,2},{}} gives "[1|2][]".
          for (const auto& inner : v) out += "[" + listText(inner) + "]";
          return out;
        } else if constexpr (requires { v.size(); } && !std::is_same_v<T, std::string>) {
          return listText(v);
        } else {
          return scalarText(v);
        }
      },
      value);
}

}  // namespace tl
