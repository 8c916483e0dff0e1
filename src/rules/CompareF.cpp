/*
 * Splits a condition such as "1<0.5" into an input index, a comparison kind and a float constant,
 * then tests a span of inputs against them. Init fills the three fields and DoCompare only reads
 * them, so one parsed condition can be tested against many inputs.
 */
#include "rules/CompareF.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "util/Errors.h"

namespace tl {

namespace {

// The whole text as a number of type T (a leading "+" allowed); anything else is a content error.
template <class T>
T parseNumber(std::string_view text, std::string_view source) {
  // std::from_chars takes no leading plus, so one is dropped first: "+5" reads as 5.
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check rejects trailing text, spaces included: "1 " stops after the 1 and throws.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw ParseError("CompareF.Init 条件无法解析: \"" + std::string(source) + "\" 部分: \"" +
                     std::string(text) + "\"");
  }
  return value;
}

}  // namespace

void CompareF::Init(std::string_view source) {
  // Order matters: "0<=3" must match "<=" before "<", or the constant would be cut as "=3" and
  // fail to parse.
  for (size_t flag = 0; flag < JudgeFlags.size(); ++flag) {
    const size_t at = source.find(JudgeFlags[flag]);
    if (at == std::string_view::npos) continue;
    mJudgeSourceValueIdx = parseNumber<int32_t>(source.substr(0, at), source);
    mJudgeValues = parseNumber<float>(source.substr(at + JudgeFlags[flag].size()), source);
    mJudgeFlags = mCompareArray[flag];
    return;
  }
}

bool CompareF::DoCompare(std::span<const float> value, BaseObj* trigger) const {
  (void)trigger;
  // With 2 inputs the valid indexes are 0 and 1, so "2<1" throws here.
  if (mJudgeSourceValueIdx < 0 || static_cast<size_t>(mJudgeSourceValueIdx) >= value.size()) {
    throw MissingKeyError(fmt::format("CompareF.DoCompare 条件输入越界! 索引:{} 输入数:{}",
                                      mJudgeSourceValueIdx, value.size()));
  }
  const float v = value[static_cast<size_t>(mJudgeSourceValueIdx)];
  const float c = mJudgeValues;
  // Written as the negation of the opposite test, so a NaN input passes all but Equals.
  switch (mJudgeFlags) {
    case CompareEnum::Less:
      return !(v >= c);
    case CompareEnum::LessEquals:
      return !(v > c);
    case CompareEnum::Equals:
      return v == c;
    case CompareEnum::BiggerEquals:
      return !(v < c);
    case CompareEnum::Bigger:
      return !(v <= c);
  }
  return true;
}

}  // namespace tl
