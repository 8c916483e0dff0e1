/*
 * Checks and charges a purchase cost stored as two parallel lists, where each index pairs a
 * location with an amount. Both ways of paying test all pairs before lowering the first, so a
 * shortfall in a later pair leaves the earlier ones uncharged. The remaining methods read the same
 * pairs for display.
 */
#include "data/GoodsBuy.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/RowCells.h"
#include "rules/ValueTools.h"
#include "rules/ValueTypes.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"

namespace tl {

using rowcells::element;

// mCount is computed from the two lists, so it must stay declared after them: members are
// initialised in declaration order.
GoodsBuy::GoodsBuy(const UniversData& data)
    : mID(data.getID()),
      mData(&data),
      mLocationParams(rowcells::intArray2(&data, BuyLocationParams)),
      mValueParams(rowcells::intArray2(&data, BuyValueParams)),
      mCount(std::min(mLocationParams.size(), mValueParams.size())) {
  if (mLocationParams.size() != mValueParams.size()) {
    BaseDebug::printError(
        fmt::format("GoodsBuy 位置与数值数量不一致! {} id:{}", data.getFileAndPageStr(), mID));
  }
}

bool GoodsBuy::EnoughBuy() const {
  for (size_t i = 0; i < mCount; ++i) {
    // Holding exactly the amount is enough: 100 against a cost of 100 passes.
    if (ValueTools::GetValue(nullptr, mLocationParams[i]) <
        ValueTools::GetValue(nullptr, mValueParams[i])) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> GoodsBuy::DoBuy() const {
  if (!EnoughBuy()) return std::string(NotEnough);
  for (size_t i = 0; i < mCount; ++i) {
    // Reads the id and the amount from the second elements and ignores the kind. With 120 gold and
    // an amount of 50, Dec leaves 70 and counts the 50 as spent.
    GlobalData::Ins().SetExParamI(element(mLocationParams[i], 1), element(mValueParams[i], 1),
                                  SetValueTypeEnum::Dec);
  }
  return std::nullopt;
}

std::optional<std::string> GoodsBuy::DoBuyInGame() const {
  if (!EnoughBuy()) return std::string(NotEnough);
  for (size_t i = 0; i < mCount; ++i) {
    ValueTools::SetValue(nullptr, mLocationParams[i], mValueParams[i], SetValueTypeEnum::Dec);
  }
  return std::nullopt;
}

void GoodsBuy::GetSpendParamIconAndNum(std::vector<int32_t>& ids, std::vector<std::string>& icons,
                                       std::vector<int32_t>& nums) const {
  for (size_t i = 0; i < mCount; ++i) {
    const int32_t kind = element(mLocationParams[i], 0);
    // Costs of other kinds are left out, so the lists can end up shorter than mCount. Results are
    // appended to whatever the caller's lists already hold.
    if (kind != kIntParamType && kind != kFloatParamType) {
      continue;
    }
    const int32_t id = element(mLocationParams[i], 1);
    ids.push_back(id);
    icons.push_back(rowcells::stringOr(ExcelTools::GetCustomParamByID(id).mData, "icon"));
    nums.push_back(element(mValueParams[i], 1));
  }
}

std::vector<GoodsBuy::SpendCost> GoodsBuy::GetSpendCosts() const {
  std::vector<int32_t> ids;
  std::vector<std::string> icons;
  std::vector<int32_t> nums;
  GetSpendParamIconAndNum(ids, icons, nums);
  std::vector<SpendCost> costs;
  // The three lists started empty and grew together, so one index fits all.
  for (size_t i = 0; i < ids.size(); ++i) costs.push_back({ids[i], icons[i], nums[i]});
  return costs;
}

int32_t GoodsBuy::GetBuyPrice() const {
  return mCount ? element(mValueParams[0], 1) : 0;
}

}  // namespace tl
