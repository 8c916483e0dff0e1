// Conditions over numbered input values: BaseCompare is built from a condition text ("0>=60":
// input 0 is at least 60) and answers whether it holds for a list of inputs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tl {

class BaseObj;

enum class CompareEnum : int32_t {
  Less = 0,
  LessEquals = 1,
  Equals = 2,
  BiggerEquals = 3,
  Bigger = 4
};

enum class CompareCombineEnum : int32_t { And = 0, Or = 1 };

class BaseCompare {
 public:
  virtual ~BaseCompare() = default;

  // Parses the text; the base parses nothing.
  virtual void Init(std::string_view source) { (void)source; }
  // Whether the condition holds for the inputs; the base never holds. An input index beyond
  // the inputs raises MissingKeyError.
  virtual bool DoCompare(std::span<const float> value, BaseObj* trigger) const {
    (void)value;
    (void)trigger;
    return false;
  }
};

}  // namespace tl
