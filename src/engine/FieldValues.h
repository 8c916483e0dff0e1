// Serialized field values: how a JSON value of a template sets a component's field of a given
// type. Supported: bool; whole numbers (range-checked); floating point; char (a one-byte text);
// enums (their number); std::string; Vector2 [x, y]; Vector3 [x, y, z]; Color [r, g, b] or
// [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"; std::vector of any of these; Handle<Node> and
// Handle<T> of a component class, written as the path of a node relative to the template's root
// ("" is the root itself; a component handle takes the node's first T; null leaves it empty).
// A value of the wrong kind throws FieldError, which the template loader logs.
#pragma once

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <concepts>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace tl::engine {

class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// What a field value may refer to: the root of the template being instantiated.
struct FieldContext {
  Node* mTemplateRoot = nullptr;
};

namespace detail {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

inline float numberAt(const nlohmann::json& v, size_t i) {
  if (!v[i].is_number()) throw FieldError(fmt::format("element {} is not a number", i));
  return v[i].get<float>();
}

inline std::vector<float> numbers(const nlohmann::json& v, size_t minCount, size_t maxCount,
                                  const char* kind) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    throw FieldError(std::string("expected ") + kind);
  std::vector<float> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(numberAt(v, i));
  return out;
}

Color parseColorText(const std::string& text);

Node* nodeAtPath(const nlohmann::json& v, const FieldContext& context);

}  // namespace detail

template <class T>
void readField(const nlohmann::json& v, T& out, const FieldContext& context) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) throw FieldError("expected true or false");
    out = v.get<bool>();
  } else if constexpr (std::is_same_v<T, char>) {
    if (!v.is_string() || v.get_ref<const std::string&>().size() != 1)
      throw FieldError("expected a text of one character");
    out = v.get_ref<const std::string&>()[0];
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    readField(v, number, context);
    out = static_cast<T>(number);
  } else if constexpr (std::is_integral_v<T>) {
    if (!v.is_number_integer()) throw FieldError("expected a whole number");
    const bool fits = v.is_number_unsigned() ? std::in_range<T>(v.get<unsigned long long>())
                                             : std::in_range<T>(v.get<long long>());
    if (!fits) throw FieldError("the number " + v.dump() + " is out of range");
    out = v.is_number_unsigned() ? static_cast<T>(v.get<unsigned long long>())
                                 : static_cast<T>(v.get<long long>());
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.is_number()) throw FieldError("expected a number");
    out = v.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) throw FieldError("expected a text");
    out = v.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    const auto n = detail::numbers(v, 2, 2, "[x, y]");
    out = {n[0], n[1]};
  } else if constexpr (std::is_same_v<T, Vector3>) {
    const auto n = detail::numbers(v, 3, 3, "[x, y, z]");
    out = {n[0], n[1], n[2]};
  } else if constexpr (std::is_same_v<T, Color>) {
    if (v.is_string()) {
      out = detail::parseColorText(v.get<std::string>());
    } else {
      const auto n = detail::numbers(v, 3, 4, "[r, g, b, a] or \"#RRGGBBAA\"");
      out = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    }
  } else if constexpr (detail::IsVector<T>::value) {
    if (!v.is_array()) throw FieldError("expected a list");
    T list(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        readField(v[i], list[i], context);
      } catch (const FieldError& e) {
        throw FieldError(fmt::format("element {}: {}", i, e.what()));
      }
    }
    out = std::move(list);
  } else if constexpr (detail::IsHandle<T>::value) {
    using Target = typename T::element_type;
    Node* node = detail::nodeAtPath(v, context);
    if constexpr (std::is_same_v<Target, Node>) {
      out = node;
    } else {
      if (!node) {
        out = nullptr;
        return;
      }
      Target* target = node->getComponent<Target>();
      if (!target)
        throw FieldError("the node \"" + v.get<std::string>() + "\" has no such component");
      out = target;
    }
  } else {
    static_assert(!sizeof(T), "no serialized form for this field type");
  }
}

}  // namespace tl::engine
