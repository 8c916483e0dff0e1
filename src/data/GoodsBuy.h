// GoodsBuy: one purchase cost (a row of the "GoodsBuy" workbook): what is paid ("locationParams")
// and how much ("valueParams"). A cost is always subtracted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/UniversData.h"

namespace tl {

class GoodsBuy {
 public:
  // One cost paid in a global parameter: its id, its "icon" and the amount.
  struct SpendCost {
    int32_t mID = 0;
    std::string mIcon;
    int32_t mNum = 0;
  };

  static constexpr std::string_view BuySetTypes = "setTypes";
  static constexpr std::string_view BuyLocationParams = "locationParams";
  static constexpr std::string_view BuyValueParams = "valueParams";
  // What a purchase that cannot be paid answers.
  static constexpr std::string_view NotEnough = "资源不足";

  // Lists of unequal length are logged with the row; only their common part counts.
  explicit GoodsBuy(const UniversData& data);

  int32_t getID() const { return mID; }
  const UniversData& GetData() const { return *mData; }
  // Every location holds at least its amount (true without "locationParams").
  bool EnoughBuy() const;
  // Exchange shop: each global integer parameter lowered by its amount. "资源不足" and nothing
  // changed when it cannot be paid, else none.
  std::optional<std::string> DoBuy() const;
  // During a run: each location lowered by its amount, whatever its kind.
  std::optional<std::string> DoBuyInGame() const;
  // For every cost paid in a global parameter: its id, its "icon" and the amount.
  void GetSpendParamIconAndNum(std::vector<int32_t>& ids, std::vector<std::string>& icons,
                               std::vector<int32_t>& nums) const;
  // The same costs, one entry each, in order.
  std::vector<SpendCost> GetSpendCosts() const;
  // The amount of the first cost; 0 without one.
  int32_t GetBuyPrice() const;

 private:
  int32_t mID;
  const UniversData* mData;
  List2View<int32_t> mLocationParams;
  List2View<int32_t> mValueParams;
  size_t mCount;  // operations: the common length of the two lists
};

}  // namespace tl
