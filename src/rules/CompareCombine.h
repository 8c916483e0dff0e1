// CompareCombine: a chain of comparisons joined by "&" (and) or "!" (or), tested pair by pair
// from the left: "A&B!C" holds when (A and B) and (B or C).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "rules/CompareF.h"

namespace tl {

class CompareCombine : public BaseCompare {
 public:
  // Combiner texts in search order.
  static constexpr std::array<std::string_view, 2> CombineFlag = {"&", "!"};

  CompareCombine() = default;
  explicit CompareCombine(std::string_view source) { CompareCombine::Init(source); }

  std::vector<CompareF> mCompareList;
  // One fewer than the comparisons.
  std::vector<CompareCombineEnum> mCompareCombineTypeList;

  // Separators are searched "&" first: an "!" is only found where no "&" follows it.
  void Init(std::string_view source) override;
  bool DoCompare(std::span<const float> value, BaseObj* trigger) const override;
};

}  // namespace tl
