/*
 * Holds one reward row as three parallel lists of operations and applies, sums or describes them
 * through ValueTools. The constructor settles mCount once, and each loop over the operations is
 * bounded by it, so the lists are read in step. The row is kept by pointer, so it must outlive the
 * object.
 */
#include "data/GoodsPrice.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/RowCells.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

constexpr int32_t kAchieveFirst = 10000;
constexpr int32_t kAchieveLast = 19999;

std::vector<SetValueTypeEnum> setTypesOf(std::span<const int32_t> cells) {
  std::vector<SetValueTypeEnum> setTypes;
  for (const int32_t cell : cells) setTypes.push_back(static_cast<SetValueTypeEnum>(cell));
  return setTypes;
}

}  // namespace

// mCount is computed from the three lists, so it must stay declared after them: members are
// initialised in declaration order. Lengths 3, 3 and 2 give mCount 2, and the third operation is
// ignored.
GoodsPrice::GoodsPrice(const UniversData& data)
    : mID(data.getID()),
      mData(&data),
      mLocationParams(rowcells::intArray2(&data, LocationParams)),
      mValueParams(rowcells::intArray2(&data, ValueParams)),
      mSetTypes(setTypesOf(rowcells::intArray(&data, SetTypes))),
      mCount(std::min({mLocationParams.size(), mValueParams.size(), mSetTypes.size()})) {
  if (mLocationParams.size() != mCount || mValueParams.size() != mCount ||
      mSetTypes.size() != mCount) {
    BaseDebug::printError(fmt::format("GoodsPrice 位置、数值与设置类型数量不一致! {} id:{}",
                                      data.getFileAndPageStr(), mID));
  }
}

bool GoodsPrice::IsAChieve() const {
  return mID >= kAchieveFirst && mID <= kAchieveLast;
}

bool GoodsPrice::IsDeadAchieve() const {
  return mID == DeadAchieveID;
}

bool GoodsPrice::HaveAchieveNotDead() const {
  return IsAChieve() && !IsDeadAchieve();
}

// The price id doubles as a goods id here: 10005 is refused once account-wide item 10005 has a
// positive count, while 10051 and 20000 skip the lookup.
bool GoodsPrice::CanPrice() const {
  if (!HaveAchieveNotDead()) return true;
  const Goods* goods = GlobalData::Ins().GetGoodsSys().FindSaveGoods(mID);
  return !goods || goods->getNum() <= 0;
}

void GoodsPrice::DoPrice() const {
  for (size_t i = 0; i < mCount; ++i) {
    ValueTools::SetValue(nullptr, mLocationParams[i], mValueParams[i], mSetTypes[i]);
  }
}

float GoodsPrice::GetPriceValue(ValueParam sourceLocation) const {
  float sum = 0;
  for (size_t i = 0; i < mCount; ++i) {
    // The whole location must match in length and content; a shared prefix does not count.
    if (std::ranges::equal(mLocationParams[i], sourceLocation)) {
      sum += ValueTools::GetValue(nullptr, mValueParams[i]);
    }
  }
  return sum;
}

std::vector<std::string> GoodsPrice::GetPriceStrs(int32_t setColorByProperty) const {
  std::vector<std::string> texts;
  for (size_t i = 0; i < mCount; ++i) texts.push_back(GetPriceStr(i, setColorByProperty));
  return texts;
}

std::string GoodsPrice::GetPriceStr(int32_t setColorByProperty) const {
  std::string joined;
  for (size_t i = 0; i < mCount; ++i) {
    if (i > 0) joined += ' ';
    joined += GetPriceStr(i, setColorByProperty);
  }
  return joined;
}

std::string GoodsPrice::GetPriceStr(size_t idx, int32_t setColorByProperty) const {
  // A negative index converted to size_t becomes huge and also ends here.
  if (idx >= mCount) return {};
  return ValueTools::GetValueDescribe(nullptr, mLocationParams[idx], mSetTypes[idx],
                                      mValueParams[idx], setColorByProperty);
}

}  // namespace tl
