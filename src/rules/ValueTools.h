// ValueTools: reads, writes and describes numbers through value locations — short int arrays
// whose first element (StdValueTypeEnum) says which store holds the value and whose further
// elements say which value it is. It owns no data; the stores are GlobalData, HeroData, the goods
// and the run director. The `trigger` arguments are accepted and not used.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/ValueTypes.h"

namespace tl {

class BaseObj;
class Goods;
class UniversData;

// A value location or value source: kind, then the kind's elements.
using ValueParam = std::span<const int32_t>;

class ValueTools {
 public:
  ValueTools() = delete;

  // Markup and column names.
  static constexpr std::string_view RichColorStart = "<color=";
  static constexpr std::string_view RichColorEnd = "</color>";
  static constexpr std::string_view AddParamColor = "addParamColor";
  static constexpr std::string_view DecParamColor = "decParamColor";
  static constexpr std::string_view SetParamColor = "setParamColor";
  static constexpr std::string_view PropertyLocationParams = "locationParams";
  static constexpr std::string_view PropertyValueParams = "valueParams";
  static constexpr std::string_view PropertySetType = "setType";

  // The old value combined with value by the set type; an unknown set type keeps the old value.
  static int32_t Compute(SetValueTypeEnum setType, int32_t sourceValue, int32_t value);
  static float Compute(SetValueTypeEnum setType, float sourceValue, float value);

  // The value a source names; unknown or storeless kinds read 0.
  static float GetValue(BaseObj* trigger, ValueParam param);
  // The goods item a goods location addresses (nullptr for none), with the property it names in
  // goodsProperty. With nullCreate a missing item is made and added to its list.
  static Goods* GetGoods(ValueParam param, int32_t& goodsProperty, bool nullCreate);
  // A counter of the item: 0 for a missing item, -1 for an unknown property.
  static int32_t GetGoodsProperty(const Goods* goods, int32_t propertyType);
  // Changes a counter of the item (Dec is an Add of the negated amount, an unknown set type
  // changes nothing); a decrease of remaining uses uses the item that many times.
  static void SetGoodsProperty(Goods* goods, int32_t goodsProperty, SetValueTypeEnum setType,
                               int32_t destInt);

  // The core writer: destValue into the location with the set type (integer stores get it
  // rounded half to even).
  static void SetValue(ValueParam locationParam, float destValue, SetValueTypeEnum setType);
  // The value of valueParam into the location.
  static void SetValue(BaseObj* trigger, ValueParam locationParam, ValueParam valueParam,
                       SetValueTypeEnum setType);
  // The location set to the value of formula calculateID.
  static void SetValue(ValueParam locationParam, int32_t calculateID);
  // The single value operation of a row ("locationParams", "valueParams", "setType"); reverse
  // swaps Add and Dec (Set and unknown codes stay as they are).
  static void SetValue(const UniversData& data, bool reverse, BaseObj* trigger);
  // The list of value operations of a row, in order; a row without "locationParams" does nothing.
  static void SetValues(const UniversData& data, bool reverse, BaseObj* trigger);

  // 1 increase, -1 decrease, 2 set, 0 no change (a zero value or an unknown set type).
  static int32_t GetAddDecSetType(SetValueTypeEnum setType, float value);
  // The change as display text, in the mode setColorByProperty (GetParamDescribeEnum).
  static std::string GetValueDescribe(BaseObj* trigger, ValueParam locationParam,
                                      SetValueTypeEnum setType, ValueParam valueParam,
                                      int32_t setColorByProperty);
  // The item's name and the word for the property.
  static std::string GetGoodsPropertyStr(const Goods* goods, int32_t propertyType);
};

}  // namespace tl
