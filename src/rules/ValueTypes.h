// The codes of the rules engine: where a value lives (the first element of a value location), how
// a write combines with the old value, which counter of a goods item is meant, and how a change
// is put into words.
#pragma once

#include <cstdint>

namespace tl {

enum class StdValueTypeEnum : int32_t {
  DirectFloat = -5,
  DirectInt = -3,
  GlobalExParamInt = 3,
  GlobalExParamFloat = 5,
  GlobalGoods = 50,
  GlobalBuf = 60,
  Calculate = 100,
  CurRound = 200,
  HeroProperty = 1000,
  HeroExInt = 1003,
  HeroExFloat = 1005,
  HeroGoods = 1050,
  HeroEquip = 1051,
  HeroBuf = 1060,
};

// How a write combines with the old value: Set replaces it, Add adds to it, Dec subtracts from it.
// The tables hold these codes as ints ("setType", "setTypes"), cast where a row is read; a code
// outside 0..2 stays as it is, and the writers leave the value alone for it.
enum class SetValueTypeEnum : int32_t { Set = 0, Add = 1, Dec = 2 };

enum class GoodsPropertyEnum : int32_t { Num = 0, Level = 1, RestUseNum = 2, RestRound = 3 };

enum class GetParamDescribeEnum : int32_t {
  NonePropertyNameNoColor = 0,
  PropertyNameNoColor = 1,
  PropertyNameChangeColor = 2,
};

}  // namespace tl
