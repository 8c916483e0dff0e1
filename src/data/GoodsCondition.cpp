/*
 * Judges a condition row by comparing each location's current value with the minimum at the same
 * index; all pairs have to hold.
 */
#include "data/GoodsCondition.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/RowCells.h"
#include "rules/ValueTools.h"
#include "util/BaseDebug.h"

namespace tl {

GoodsCondition::GoodsCondition(const UniversData& data)
    : mID(data.getID()),
      mConditionParams(rowcells::intArray2(&data, ConditionParams)),
      mMinValueParams(rowcells::intArray2(&data, MinValueParams)) {
  if (mConditionParams.size() != mMinValueParams.size()) {
    BaseDebug::printError(fmt::format("GoodsCondition 条件与最小值数量不一致! {} id:{}",
                                      data.getFileAndPageStr(), mID));
  }
}

bool GoodsCondition::judgeCondition() const {
  // Entries without a partner are ignored, and with no pairs at all the condition holds.
  const size_t count = std::min(mConditionParams.size(), mMinValueParams.size());
  for (size_t i = 0; i < count; ++i) {
    // Reaching the minimum is enough: 5 against 5 passes, 4 fails.
    if (ValueTools::GetValue(nullptr, mConditionParams[i]) <
        ValueTools::GetValue(nullptr, mMinValueParams[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace tl
