// The codes of the rules engine: where a value lives (the first element of a value location), how
// a write combines with the old value, which counter of a goods item is meant, and how a change
// is put into words.
#pragma once

#include <cstddef>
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

// The "type" of a custom parameter row: a global int or a global float.
inline constexpr int32_t kIntParamType = static_cast<int32_t>(StdValueTypeEnum::GlobalExParamInt);
inline constexpr int32_t kFloatParamType =
    static_cast<int32_t>(StdValueTypeEnum::GlobalExParamFloat);

// How many numbers a value location or source of this kind is written with, the kind included
// ([1003|-1|1011] has 3); 0 for a code that is no kind.
constexpr size_t LocationLength(int32_t kind) {
  switch (static_cast<StdValueTypeEnum>(kind)) {
    case StdValueTypeEnum::CurRound:
    case StdValueTypeEnum::HeroProperty:
      return 1;
    case StdValueTypeEnum::DirectInt:
    case StdValueTypeEnum::GlobalExParamInt:
    case StdValueTypeEnum::GlobalExParamFloat:
    case StdValueTypeEnum::Calculate:
      return 2;
    case StdValueTypeEnum::DirectFloat:
    case StdValueTypeEnum::GlobalGoods:
    case StdValueTypeEnum::HeroExInt:
    case StdValueTypeEnum::HeroExFloat:
      return 3;
    case StdValueTypeEnum::GlobalBuf:
    case StdValueTypeEnum::HeroGoods:
    case StdValueTypeEnum::HeroEquip:
    case StdValueTypeEnum::HeroBuf:
      return 4;
  }
  return 0;
}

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
