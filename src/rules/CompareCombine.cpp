/*
 * Cuts a condition text at its separators into comparisons and combiners, then answers by testing
 * neighbouring pairs until one fails.
 */
#include "rules/CompareCombine.h"

namespace tl {

void CompareCombine::Init(std::string_view source) {
  mCompareList.clear();
  mCompareCombineTypeList.clear();
  size_t pieceStart = 0;
  while (true) {
    const std::string_view rest = source.substr(pieceStart);
    CompareCombineEnum combiner = CompareCombineEnum::And;
    size_t at = rest.find(CombineFlag[0]);
    if (at == std::string_view::npos) {
      at = rest.find(CombineFlag[1]);
      combiner = CompareCombineEnum::Or;
    }
    if (at == std::string_view::npos) break;
    mCompareList.emplace_back(rest.substr(0, at));
    mCompareCombineTypeList.push_back(combiner);
    // The offset at counts from pieceStart: in "0>=60&1<5" it is 5, so the next piece starts at 6.
    pieceStart += at + 1;
  }
  // Runs even without a separator, so after Init there is one more comparison than combiners.
  mCompareList.emplace_back(source.substr(pieceStart));
}

bool CompareCombine::DoCompare(std::span<const float> value, BaseObj* trigger) const {
  if (mCompareList.size() == 1) return mCompareList[0].DoCompare(value, trigger);
  for (size_t i = 0; i + 1 < mCompareList.size(); ++i) {
    const bool left = mCompareList[i].DoCompare(value, trigger);
    const bool pair = mCompareCombineTypeList[i] == CompareCombineEnum::And
                          ? left && mCompareList[i + 1].DoCompare(value, trigger)
                          : left || mCompareList[i + 1].DoCompare(value, trigger);
    if (!pair) return false;
  }
  // Every pair held, or the list is empty because Init never ran, which counts as not holding.
  return !mCompareList.empty();
}

}  // namespace tl
