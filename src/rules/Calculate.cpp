#include "rules/Calculate.h"

#include <string>

#include <fmt/format.h>

#include "rules/ValueTools.h"
#include "util/Errors.h"

namespace tl {

namespace {

CalculateFlagEnum flagOf(std::string_view text) {
  if (text == CalculateFlag::Minus) return CalculateFlagEnum::Minus;
  if (text == CalculateFlag::Multiple) return CalculateFlagEnum::Multiple;
  if (text == CalculateFlag::Division) return CalculateFlagEnum::Division;
  return CalculateFlagEnum::Plus;
}

}  // namespace

Calculate::Calculate(const UniversData& data)
    : mID(data.getID()), mValueParams(data.getIntArray2(ValueParams)) {
  for (std::string_view text : data.getStringArray(OperateFlags)) {
    mOperateFlags.push_back(flagOf(text));
  }
  if (mValueParams.empty() || mOperateFlags.size() + 1 < mValueParams.size()) {
    throw MissingKeyError(
        fmt::format("Calculate 公式的值或运算符不足! id:{} {}", mID, data.getFileAndPageStr()));
  }
}

float Calculate::GetValue() const {
  float value = ValueTools::GetValue(nullptr, mValueParams[0]);
  for (size_t i = 1; i < mValueParams.size(); ++i) {
    const float v = ValueTools::GetValue(nullptr, mValueParams[i]);
    switch (mOperateFlags[i - 1]) {
      case CalculateFlagEnum::Plus:
        value += v;
        break;
      case CalculateFlagEnum::Minus:
        value -= v;
        break;
      case CalculateFlagEnum::Multiple:
        value *= v;
        break;
      case CalculateFlagEnum::Division:
        value /= v;
        break;
    }
  }
  return value;
}

}  // namespace tl
