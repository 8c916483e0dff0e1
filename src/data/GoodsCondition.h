// GoodsCondition: one activation condition of goods (a row of the page "GoodsCondition"): value
// source i of "conditionParams" must be at least value source i of "minValueParams", for all i.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/UniversData.h"

namespace tl {

class GoodsCondition {
 public:
  static constexpr std::string_view ConditionParams = "conditionParams";
  static constexpr std::string_view MinValueParams = "minValueParams";

  // Lists of unequal length are logged with the row; only their common part is compared.
  explicit GoodsCondition(const UniversData& data);

  int32_t getID() const { return mID; }
  // True without "conditionParams".
  bool judgeCondition() const;

 private:
  int32_t mID;
  List2View<int32_t> mConditionParams;
  List2View<int32_t> mMinValueParams;
};

}  // namespace tl
