// GoodsPrice: one reward list (a row of the "GoodsPrice" workbook), a list of value operations
// ("locationParams", "valueParams", "setTypes"). Prices are the rewards of buying and selling
// goods, of dialog events, gift codes and achievements; ids 10000..19999 are achievement rewards.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ValueTools.h"
#include "rules/ValueTypes.h"
#include "tables/UniversData.h"

namespace tl {

class GoodsPrice {
 public:
  static constexpr std::string_view LocationParams = "locationParams";
  static constexpr std::string_view ValueParams = "valueParams";
  static constexpr std::string_view SetTypes = "setTypes";
  // The reward of the death achievement, which can always be granted.
  static constexpr int32_t DeadAchieveID = 10051;

  // Lists of unequal length are logged with the row; only their common part counts.
  explicit GoodsPrice(const UniversData& data);

  const UniversData& GetData() const { return *mData; }
  int32_t getID() const { return mID; }
  // False for an achievement reward (other than the death one) whose goods item is held.
  bool CanPrice() const;
  // An achievement reward other than the death one.
  bool HaveAchieveNotDead() const;
  bool IsAChieve() const;
  bool IsDeadAchieve() const;
  List2View<int32_t> GetLocationParams() const { return mLocationParams; }
  // Applies every operation in order.
  void DoPrice() const;
  // The sum of the sources of the operations on exactly that location; 0 for none.
  float GetPriceValue(ValueParam sourceLocation) const;
  // One change text per operation, in the description mode (GetParamDescribeEnum).
  std::vector<std::string> GetPriceStrs(int32_t setColorByProperty) const;
  // The change texts joined by single spaces.
  std::string GetPriceStr(int32_t setColorByProperty) const;
  // The change text of operation idx; "" outside the operations.
  std::string GetPriceStr(size_t idx, int32_t setColorByProperty) const;

 private:
  int32_t mID;
  const UniversData* mData;
  List2View<int32_t> mLocationParams;
  List2View<int32_t> mValueParams;
  std::vector<SetValueTypeEnum> mSetTypes;
  size_t mCount;  // operations: the common length of the three lists
};

}  // namespace tl
