// Calculate: a formula row that folds value sources with "+", "-", "*" and "/" strictly from
// left to right (a + b * c is (a + b) * c), in single-precision float. Formulas are built once
// at table load (ExcelTools::InitCalculateDic) and read through ExcelTools::GetCalculate or the
// value location kind Calculate.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tables/ReflexTools.h"
#include "tables/UniversData.h"

namespace tl {

enum class CalculateFlagEnum : int32_t { Plus = 0, Minus = 1, Multiple = 2, Division = 3 };

struct CalculateFlag {
  static constexpr std::string_view Plus = "+";
  static constexpr std::string_view Minus = "-";
  static constexpr std::string_view Multiple = "*";
  static constexpr std::string_view Division = "/";
};

class Calculate : public ReflexObject {
 public:
  static constexpr std::string_view ValueParams = "valueParams";
  static constexpr std::string_view OperateFlags = "operateFlags";

  // Reads "id", "valueParams" and "operateFlags" (an unknown operator text counts as Plus). Fewer
  // operators than sources minus one is refused with MissingKeyError naming the row.
  explicit Calculate(const UniversData& data);

  int32_t GetID() const { return mID; }
  // The folded value; division by zero gives infinity or NaN without a message. A source that
  // reads a formula still being folded (the formula itself, or one of a ring of formulas) is a
  // content error: it is logged with the ring's ids and counts as 0.
  float GetValue() const;

  int32_t mID;
  List2View<int32_t> mValueParams;
  std::vector<CalculateFlagEnum> mOperateFlags;
};

}  // namespace tl
