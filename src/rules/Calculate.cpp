#include "rules/Calculate.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "rules/ValueTools.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"
#include "util/IdChain.h"

namespace tl {

namespace {

CalculateFlagEnum flagOf(std::string_view text) {
  if (text == CalculateFlag::Minus) return CalculateFlagEnum::Minus;
  if (text == CalculateFlag::Multiple) return CalculateFlagEnum::Multiple;
  if (text == CalculateFlag::Division) return CalculateFlagEnum::Division;
  return CalculateFlagEnum::Plus;
}

// The formulas being folded, outermost first. A formula reads others through its sources, and
// a formula met again before its own value is known reads itself: it would never end.
IdChain& folding() {
  static IdChain chain;
  return chain;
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
  if (folding().contains(mID)) {
    BaseDebug::printError(
        fmt::format("Calculate 公式循环引用! 公式链:{} 这一项按 0 计", folding().ringText(mID)));
    return 0;
  }
  // Taken off the chain however the fold ends (a missing source throws).
  const IdChain::Link guard(folding(), mID);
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
