/*
 * Carries value operations from table rows to the stores. A row's location, source and set type
 * are read first, GetValue turns the source into a float, and the SetValue that takes a float
 * switches on the location's kind. Goods kinds take a longer path: GetGoods finds or makes the
 * item, then SetGoodsProperty changes one of its counters. GetValueDescribe takes the same inputs
 * and puts the change into words. No state is kept here, but a write can create items, use them
 * and send broadcasts.
 */
#include "rules/ValueTools.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "rules/Calculate.h"
#include "tables/ExcelTools.h"
#include "tables/TxtTools.h"
#include "tables/UniversData.h"
#include "util/MyTools.h"

namespace tl {

namespace {

using Kind = StdValueTypeEnum;
using SetType = SetValueTypeEnum;
using Property = GoodsPropertyEnum;

template <class Enum>
constexpr int32_t code(Enum value) {
  return static_cast<int32_t>(value);
}

// An empty location becomes kind 0, which no enumerator has, so it reads 0 and writes nothing
// instead of failing.
Kind kindOf(ValueParam param) {
  return static_cast<Kind>(param.empty() ? 0 : param[0]);
}

// Element i of a location; a location shorter than its kind needs is a content error.
int32_t at(ValueParam param, size_t i) {
  if (i >= param.size()) {
    throw MissingKeyError(fmt::format("ValueTools 数值位置缺少参数! 类型:{} 位置:{}",
                                      param.empty() ? 0 : param[0], i));
  }
  return param[i];
}

bool isGoodsKind(Kind kind) {
  return kind == Kind::GlobalGoods || kind == Kind::HeroGoods || kind == Kind::HeroEquip ||
         kind == Kind::HeroBuf;
}

// Turns an operation into its undo: an Add of 5 is taken back by a Dec of 5. Set has no opposite,
// because the value it replaced is not kept.
SetType swapAddDec(SetType setType) {
  if (setType == SetType::Add) return SetType::Dec;
  if (setType == SetType::Dec) return SetType::Add;
  return setType;
}

void broadcastKind(BroadcastEnum type, Kind kind) {
  Singleton<BroadcastMgr>::Ins().doBroadcast(type, {BoxValue(code(kind))});
}

}  // namespace

namespace {

// Integers wrap on overflow rather than being undefined, as the stores' 32-bit values always did.
int32_t plus(int32_t a, int32_t b) {
  // Unsigned arithmetic is defined modulo 2^32: 2147483647 plus 1 comes out as -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t minus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
float plus(float a, float b) {
  return a + b;
}
float minus(float a, float b) {
  return a - b;
}

template <class T>
T compute(SetType setType, T sourceValue, T value) {
  switch (setType) {
    case SetType::Set:
      return value;
    case SetType::Add:
      return plus(sourceValue, value);
    case SetType::Dec:
      return minus(sourceValue, value);
  }
  return sourceValue;
}

}  // namespace

int32_t ValueTools::Compute(SetType setType, int32_t sourceValue, int32_t value) {
  return compute(setType, sourceValue, value);
}

float ValueTools::Compute(SetType setType, float sourceValue, float value) {
  return compute(setType, sourceValue, value);
}

// The result is a float whatever the source, so integer and float sources can feed either sort of
// location.
float ValueTools::GetValue(BaseObj* trigger, ValueParam param) {
  (void)trigger;
  const Kind kind = kindOf(param);
  switch (kind) {
    case Kind::DirectFloat:
      // A fraction written as two ints: [-5|3|2] gives 1.5. Both are cast before dividing, since
      // int division would cut it to 1.
      return static_cast<float>(at(param, 1)) / static_cast<float>(at(param, 2));
    case Kind::DirectInt:
      return static_cast<float>(at(param, 1));
    case Kind::GlobalExParamInt:
      return static_cast<float>(GlobalData::Ins().GetExParamI(at(param, 1)));
    case Kind::GlobalExParamFloat:
      return GlobalData::Ins().GetExParamF(at(param, 1));
    case Kind::Calculate:
      return ExcelTools::GetCalculate<Calculate>(at(param, 1)).GetValue();
    case Kind::CurRound:
      return static_cast<float>(GameTools::GetCurRound());
    case Kind::HeroExInt:
    case Kind::HeroExFloat: {
      HeroData* hero = GlobalData::Ins().GetHero(at(param, 1));
      if (!hero) return 0;
      return kind == Kind::HeroExInt ? static_cast<float>(hero->GetExParamI(at(param, 2)))
                                     : hero->GetExParamF(at(param, 2));
    }
    default:
      break;
  }
  // The lookup passes nullCreate as false, so reading does not add an item to the hero;
  // GetGoodsProperty turns a null into 0.
  if (isGoodsKind(kind)) {
    int32_t property = 0;
    const Goods* goods = GetGoods(param, property, false);
    return static_cast<float>(GetGoodsProperty(goods, property));
  }
  return 0;
}

// Global locations are [50|goods|property], hero ones [kind|hero|goods|property], so [1050|7|12|0]
// means the count of goods 12 held by hero 7. The returned pointer does not own the item. For
// other kinds goodsProperty is left untouched, so callers start it at 0.
Goods* ValueTools::GetGoods(ValueParam param, int32_t& goodsProperty, bool nullCreate) {
  const Kind kind = kindOf(param);
  GoodsSystem& goodsSys = GlobalData::Ins().GetGoodsSys();
  if (kind == Kind::GlobalGoods) {
    goodsProperty = at(param, 2);
    return goodsSys.GetSaveGoods(at(param, 1));
  }
  if (kind != Kind::HeroBuf && kind != Kind::HeroEquip && kind != Kind::HeroGoods) return nullptr;
  const int32_t goodsID = at(param, 2);
  // Stored before the hero and item lookups, so the caller has the property even when nullptr
  // comes back.
  goodsProperty = at(param, 3);
  HeroData* hero = GlobalData::Ins().GetHero(at(param, 1));
  if (!hero) return nullptr;
  Goods* goods = kind == Kind::HeroBuf     ? hero->GetBuf(goodsID)
                 : kind == Kind::HeroEquip ? hero->GetEquip(goodsID)
                                           : hero->GetGoods(goodsID);
  if (goods || !nullCreate) return goods;
  std::shared_ptr<Goods> created = goodsSys.CreateGoods(goodsID);
  if (!created) return nullptr;
  // Taken before the moves below, because created may be empty once it is handed over.
  goods = created.get();
  if (kind == Kind::HeroBuf) {
    // A new buff is used once before it joins the hero's list; new goods and equipment are added
    // unused, and SetValue decides whether the goods are used.
    goods->DoUse();
    hero->AddBuf(std::move(created));
  } else if (kind == Kind::HeroEquip) {
    hero->AddEquip(std::move(created));
  } else {
    hero->AddGoods(std::move(created));
  }
  return goods;
}

int32_t ValueTools::GetGoodsProperty(const Goods* goods, int32_t propertyType) {
  if (!goods) return 0;
  switch (static_cast<Property>(propertyType)) {
    case Property::Num:
      return goods->mNum;
    case Property::Level:
      return goods->mLevel;
    case Property::RestUseNum:
      return goods->mRestUseNum;
    case Property::RestRound:
      return goods->mRestRoundNum;
  }
  return -1;
}

void ValueTools::SetGoodsProperty(Goods* goods, int32_t goodsProperty, SetType setType,
                                  int32_t destInt) {
  if (!goods) return;
  // Folding Dec into Add leaves two cases per counter. Dec 2 of RestUseNum becomes Add -2 and so
  // reaches the branch that spends uses.
  if (setType == SetType::Dec) {
    setType = SetType::Add;
    destInt = -destInt;
  }
  const bool set = setType == SetType::Set;
  if (!set && setType != SetType::Add) return;
  switch (static_cast<Property>(goodsProperty)) {
    case Property::Num:
      set ? goods->setNum(destInt) : goods->addNum(destInt);
      break;
    case Property::Level:
      set ? goods->SetLevel(destInt) : goods->AddLevel(destInt);
      break;
    case Property::RestRound:
      if (set) {
        goods->SetRestRoundNum(destInt);
      } else {
        goods->AddRestRoundNum(destInt);
      }
      break;
    case Property::RestUseNum:
      // Add -2 calls DoUse twice, whereas Set writes the counter without using the item. The loop
      // counts in 64 bits because the lowest int32, negated, does not fit in 32.
      if (set) {
        goods->SetRestUseNum(destInt);
      } else if (destInt < 0) {
        // Spending uses goes through DoUse, so each one applies the item's effect.
        for (int64_t i = 0; i < -static_cast<int64_t>(destInt); ++i) goods->DoUse();
      } else {
        goods->AddRestUseNum(destInt);
      }
      break;
  }
}

// Integer stores get destInt and float stores destValue, so a fraction survives only in
// GlobalExParamFloat and HeroExFloat: adding 0.4 to an integer location adds 0.
void ValueTools::SetValue(ValueParam locationParam, float destValue, SetType setType) {
  const int32_t destInt = MyTools::roundToInt(destValue);
  const Kind kind = kindOf(locationParam);
  switch (kind) {
    case Kind::GlobalExParamInt:
      GlobalData::Ins().SetExParamI(at(locationParam, 1), destInt, setType);
      return;
    case Kind::GlobalExParamFloat:
      GlobalData::Ins().SetExParamF(at(locationParam, 1), destValue, setType);
      return;
    case Kind::CurRound:
      GameTools::SetRound(setType, destInt);
      return;
    case Kind::HeroExInt:
    case Kind::HeroExFloat: {
      HeroData* hero = GlobalData::Ins().GetHero(at(locationParam, 1));
      if (!hero) return;
      if (kind == Kind::HeroExInt) {
        hero->SetExParamI(at(locationParam, 2), destInt, setType);
      } else {
        hero->SetExParamF(at(locationParam, 2), destValue, setType);
      }
      return;
    }
    case Kind::GlobalGoods: {
      int32_t property = 0;
      Goods* goods = GetGoods(locationParam, property, false);
      SetGoodsProperty(goods, property, setType, destInt);
      // Sent even when no item was found or the counter kept its value, so a listener must not
      // take it as proof of a change.
      broadcastKind(BroadcastEnum::GlobalGoodsChange, kind);
      return;
    }
    case Kind::HeroGoods:
    case Kind::HeroEquip:
    case Kind::HeroBuf: {
      int32_t property = 0;
      // Creates an item the hero lacks; null still means a missing hero or a failed creation.
      Goods* goods = GetGoods(locationParam, property, true);
      if (goods) {
        // Read after GetGoods, so the count a new item is created with is not itself a gain. With
        // 2 held and Add 3, 5 is above 2 and the item is used once, not three times.
        const int32_t oldNum = goods->mNum;
        SetGoodsProperty(goods, property, setType, destInt);
        // A gained item takes effect at once unless it is kept for later.
        if (kind == Kind::HeroGoods && goods->mNum >= 1 && goods->mNum > oldNum &&
            !goods->IsEquip()) {
          goods->DoUse();
        }
      }
      broadcastKind(BroadcastEnum::HeroGoodsChange, kind);
      return;
    }
    default:
      // Read-only kinds, GlobalBuf (no store) and unknown kinds are not written.
      return;
  }
}

// The source is read in full before the write, so a location may be its own source: a parameter
// holding 4, added to itself, is given 4 to add.
void ValueTools::SetValue(BaseObj* trigger, ValueParam locationParam, ValueParam valueParam,
                          SetType setType) {
  SetValue(locationParam, GetValue(trigger, valueParam), setType);
}

void ValueTools::SetValue(ValueParam locationParam, int32_t calculateID) {
  SetValue(locationParam, ExcelTools::GetCalculate<Calculate>(calculateID).GetValue(),
           SetType::Set);
}

void ValueTools::SetValue(const UniversData& data, bool reverse, BaseObj* trigger) {
  const ValueParam location = data.getIntArray(PropertyLocationParams);
  const ValueParam value = data.getIntArray(PropertyValueParams);
  SetType setType = static_cast<SetType>(data.GetInt(PropertySetType));
  if (reverse) setType = swapAddDec(setType);
  SetValue(trigger, location, value, setType);
}

void ValueTools::SetValues(const UniversData& data, bool reverse, BaseObj* trigger) {
  if (!data.HaveProperty(PropertyLocationParams)) return;
  const List2View<int32_t> locations = data.getIntArray2(PropertyLocationParams);
  const List2View<int32_t> values = data.getIntArray2(PropertyValueParams);
  std::vector<SetType> setTypes;
  for (const int32_t cell : data.getIntArray(PropertySetType)) {
    const SetType setType = static_cast<SetType>(cell);
    setTypes.push_back(reverse ? swapAddDec(setType) : setType);
  }
  // The set types decide how many operations run: with three locations and two set types the third
  // location is ignored. Checking here, before the first write, keeps a row with too few entries
  // from being half applied.
  if (locations.size() < setTypes.size() || values.size() < setTypes.size()) {
    throw MissingKeyError("ValueTools.SetValues 数值操作列长度不一致! " + data.getFileAndPageStr());
  }
  for (size_t i = 0; i < setTypes.size(); ++i) {
    // Each source is read after the earlier writes, so the order of a row's operations can change
    // its result.
    SetValue(trigger, locations[i], values[i], setTypes[i]);
  }
}

int32_t ValueTools::GetAddDecSetType(SetType setType, float value) {
  // Tested before the set type, so setting to 0 also counts as no change and GetValueDescribe
  // shows it without colour.
  if (MyTools::floatZero(value)) return 0;
  switch (setType) {
    case SetType::Set:
      return 2;
    case SetType::Add:
      return value > 0 ? 1 : -1;
    case SetType::Dec:
      return value > 0 ? -1 : 1;
  }
  return 0;
}

std::string ValueTools::GetValueDescribe(BaseObj* trigger, ValueParam locationParam,
                                         SetType setType, ValueParam valueParam,
                                         int32_t setColorByProperty) {
  const float value = GetValue(trigger, valueParam);
  const int32_t change = GetAddDecSetType(setType, value);
  const Kind kind = kindOf(locationParam);
  const bool floatKind = kind == Kind::GlobalExParamFloat || kind == Kind::HeroExFloat;
  const bool paramKind = floatKind || kind == Kind::GlobalExParamInt || kind == Kind::HeroExInt;
  if (!paramKind && !isGoodsKind(kind)) return {};

  // The number as shown; the signed forms below show its magnitude after their own sign.
  auto numberText = [&](float x) {
    return floatKind ? MyTools::fillNumberF(x, 2) : std::to_string(MyTools::roundToInt(x));
  };
  if (setColorByProperty == code(GetParamDescribeEnum::NonePropertyNameNoColor)) {
    return numberText(value);
  }
  std::string name;
  if (paramKind) {
    // Hero locations have the hero id before the parameter id, hence index 2 instead of 1:
    // [1003|-1|1011] names parameter 1011.
    const size_t idIndex = kind == Kind::HeroExInt || kind == Kind::HeroExFloat ? 2 : 1;
    name = ExcelTools::GetCustomParamByID(at(locationParam, idIndex)).mNickname;
  } else {
    // The name comes from the definition, so a reward not held yet is named too.
    const size_t idIndex = kind == Kind::GlobalGoods ? 1 : 2;
    const Goods* goods =
        GlobalData::Ins().GetGoodsSys().getStdGoodsByID(at(locationParam, idIndex));
    name = GetGoodsPropertyStr(goods, at(locationParam, idIndex + 1));
  }
  // Only the colour mode with a real change goes on; a zero value, an unknown set type or an
  // unknown mode code ends in plain text.
  if (setColorByProperty != code(GetParamDescribeEnum::PropertyNameChangeColor) || change == 0) {
    return name + numberText(value);
  }
  // These defaults are the wording for Set, which keeps the number's own sign. Add and Dec replace
  // them and show the magnitude, so Add -3 reads -3 and not --3.
  std::string_view colorKey = SetParamColor;
  std::string sign = "变为";
  std::string number = numberText(value);
  if (change == 1 || change == -1) {
    colorKey = change == 1 ? AddParamColor : DecParamColor;
    sign = change == 1 ? "+" : "-";
    number = numberText(std::fabs(value));
  }
  return std::string(RichColorStart) + TxtTools::GetStr(colorKey) + ">" + name + sign + number +
         std::string(RichColorEnd);
}

// A missing item leaves just the property word, an unknown property just the name.
std::string ValueTools::GetGoodsPropertyStr(const Goods* goods, int32_t propertyType) {
  std::string text = goods ? std::string(goods->getName()) : std::string();
  switch (static_cast<Property>(propertyType)) {
    case Property::Num:
      return text + "数量";
    case Property::Level:
      return text + "等级";
    case Property::RestUseNum:
      return text + "剩余次数";
    case Property::RestRound:
      return text + "剩余回合数";
  }
  return text;
}

}  // namespace tl
