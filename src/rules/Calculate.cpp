#include "rules/Calculate.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rules/ValueTools.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"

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
std::vector<int32_t>& folding() {
  static std::vector<int32_t> ids;
  return ids;
}

// Takes the formula off the chain however its fold ends (a missing source throws).
class Folding {
 public:
  explicit Folding(int32_t id) { folding().push_back(id); }
  ~Folding() { folding().pop_back(); }
  Folding(const Folding&) = delete;
  Folding& operator=(const Folding&) = delete;
};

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
  std::vector<int32_t>& chain = folding();
  if (const auto again = std::find(chain.begin(), chain.end(), mID); again != chain.end()) {
    std::string ids;
    for (auto it = again; it != chain.end(); ++it) ids += fmt::format("{} → ", *it);
    BaseDebug::printError(
        fmt::format("Calculate 公式循环引用! 公式链:{}{} 这一项按 0 计", ids, mID));
    return 0;
  }
  const Folding guard(mID);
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
