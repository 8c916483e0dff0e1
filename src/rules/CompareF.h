// CompareF: one comparison of an input value with a constant ("1<0.5").
#pragma once

#include <array>
#include <string_view>

#include "rules/BaseCompare.h"

namespace tl {

class CompareF : public BaseCompare {
 public:
  // Operator texts in search order, and the comparison each one means.
  static constexpr std::array<std::string_view, 5> JudgeFlags = {"<=", "<", ">=", "=", ">"};
  static constexpr std::array<CompareEnum, 5> mCompareArray = {
      CompareEnum::LessEquals, CompareEnum::Less, CompareEnum::BiggerEquals, CompareEnum::Equals,
      CompareEnum::Bigger};

  CompareF() = default;
  // Parses source; a malformed index or constant raises ParseError.
  explicit CompareF(std::string_view source) { CompareF::Init(source); }

  int32_t mJudgeSourceValueIdx = 0;
  CompareEnum mJudgeFlags = CompareEnum::Less;
  float mJudgeValues = 0;

  // The first operator text found anywhere splits the text into index and constant; a text
  // without an operator keeps the initial fields.
  void Init(std::string_view source) override;
  // Exact single-precision comparison; a NaN input satisfies every kind but Equals.
  bool DoCompare(std::span<const float> value, BaseObj* trigger) const override;
};

}  // namespace tl
