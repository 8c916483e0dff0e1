// Value locations: the set-type rule, reading and writing every kind of location, operation
// triples of rows, and the change texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "pack/PackFixture.h"
#include "rules/ValueTools.h"
#include "rules/ValueTypes.h"
#include "tables/TableFixtures.h"

namespace tl {
namespace {

using IntList = std::vector<int32_t>;
using IntLists = std::vector<std::vector<int32_t>>;

TEST(ValueToolsComputeTest, CombinesByTheSetType) {
  struct Case {
    SetValueTypeEnum setType;
    int32_t result;
  };
  // old 10, value 3; an unknown set type (as a table may hold one) keeps the old value
  for (const Case& c : {Case{SetValueTypeEnum::Set, 3}, Case{SetValueTypeEnum::Add, 13},
                        Case{SetValueTypeEnum::Dec, 7}, Case{static_cast<SetValueTypeEnum>(3), 10},
                        Case{static_cast<SetValueTypeEnum>(-1), 10}}) {
    const int32_t code = static_cast<int32_t>(c.setType);
    EXPECT_EQ(ValueTools::Compute(c.setType, 10, 3), c.result) << code;
    EXPECT_FLOAT_EQ(ValueTools::Compute(c.setType, 10.0f, 3.0f), static_cast<float>(c.result))
        << code;
  }
  EXPECT_FLOAT_EQ(ValueTools::Compute(SetValueTypeEnum::Add, 0.5f, 0.25f), 0.75f);
  // Integer stores wrap instead of overflowing (a sanitizer build stops on signed overflow).
  EXPECT_EQ(ValueTools::Compute(SetValueTypeEnum::Add, INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(ValueTools::Compute(SetValueTypeEnum::Dec, INT32_MIN, 1), INT32_MAX);
}

TEST(ValueToolsComputeTest, ClassifiesChanges) {
  struct Case {
    SetValueTypeEnum setType;
    float value;
    int32_t change;
  };
  const Case cases[] = {
      {SetValueTypeEnum::Set, 0, 0},        {SetValueTypeEnum::Set, 0.0009f, 0},
      {SetValueTypeEnum::Set, -4, 2},       {SetValueTypeEnum::Add, 0, 0},
      {SetValueTypeEnum::Add, 2, 1},        {SetValueTypeEnum::Add, -0.002f, -1},
      {SetValueTypeEnum::Dec, 2, -1},       {SetValueTypeEnum::Dec, -2, 1},
      {SetValueTypeEnum::Dec, -0.0005f, 0}, {static_cast<SetValueTypeEnum>(7), 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueTools::GetAddDecSetType(c.setType, c.value), c.change)
        << static_cast<int32_t>(c.setType) << " " << c.value;
  }
}

class ValueToolsPackTest : public testing::PackFixture {
 protected:
  void SetUp() override {
    PackFixture::SetUp();
    global().SetCurHero(1);
  }
  static float get(const IntList& param) { return ValueTools::GetValue(nullptr, param); }
  HeroData& hero(int32_t id) { return *global().GetHero(id); }
};

TEST_F(ValueToolsPackTest, ReadsEveryKindOfSource) {
  global().SetExParamI(3005, 9, SetValueTypeEnum::Set);
  global().SetExParamF(3004, 0.75f, SetValueTypeEnum::Set);
  struct Case {
    IntList param;
    float value;
  };
  const Case cases[] = {
      {{-5, 1, 4}, 0.25f},  // float division
      {{-3, 7}, 7},
      {{3, 3005}, 9},
      {{5, 3004}, 0.75f},
      {{100, 1}, 20},            // a formula
      {{200}, 0},                // no run: round 0
      {{1003, -1, 1014}, 20},    // the current hero
      {{1003, 2, 1014}, 10},     // a hero by id
      {{1003, 77, 1014}, 0},     // a hero that does not exist
      {{1005, -1, 3053}, 1.5f},  // a hero float parameter
      {{60, -1, 500, 0}, 0},     // no store for global buffs
      {{1000}, 0},               // hero properties are not served
      {{42, 1}, 0},              // an unknown kind
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(get(c.param), c.value) << c.param[0];
  }
  EXPECT_TRUE(logged("GlobalData.GetHero 无对应英雄! id:77"));
  EXPECT_THROW(get({100, 99}), MissingKeyError);
  EXPECT_THROW(get({3}), MissingKeyError);  // a location shorter than its kind needs
}

TEST_F(ValueToolsPackTest, WritesRoundHalvesToEvenIntoIntegerStores) {
  struct Case {
    float value;
    int32_t stored;
  };
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{2.6f, 3}}) {
    ValueTools::SetValue(IntList{3, 3005}, c.value, SetValueTypeEnum::Set);
    EXPECT_EQ(global().GetExParamI(3005), c.stored) << c.value;
    ValueTools::SetValue(IntList{1003, -1, 1014}, c.value, SetValueTypeEnum::Set);
    EXPECT_EQ(hero(1).GetExParamI(1014), c.stored) << c.value;
  }
  // Float stores keep the value.
  ValueTools::SetValue(IntList{5, 3004}, 2.5f, SetValueTypeEnum::Add);
  EXPECT_FLOAT_EQ(global().GetExParamF(3004), 2.5f);
  ValueTools::SetValue(IntList{1005, 2, 3053}, 0.25f, SetValueTypeEnum::Set);
  EXPECT_FLOAT_EQ(hero(2).GetExParamF(3053), 0.25f);
}

TEST_F(ValueToolsPackTest, ReadOnlyAndStorelessLocationsAreNotWritten) {
  global().SetExParamI(3005, 4, SetValueTypeEnum::Set);
  for (const IntList& location :
       {IntList{-3, 3005}, IntList{-5, 3005, 1}, IntList{100, 1}, IntList{60, -1, 500, 0},
        IntList{1000}, IntList{42, 3005}, IntList{1003, 77, 3005}, IntList{200}}) {
    EXPECT_NO_THROW(ValueTools::SetValue(location, 8.0f, SetValueTypeEnum::Set)) << location[0];
  }
  EXPECT_EQ(global().GetExParamI(3005), 4);
}

TEST_F(ValueToolsPackTest, WritesSourcesAndFormulas) {
  ValueTools::SetValue(nullptr, IntList{3, 3005}, IntList{100, 1}, SetValueTypeEnum::Set);
  EXPECT_EQ(global().GetExParamI(3005), 20);
  ValueTools::SetValue(nullptr, IntList{3, 3005}, IntList{-3, 5}, SetValueTypeEnum::Dec);
  EXPECT_EQ(global().GetExParamI(3005), 15);
  // Formula 7 doubles 3005; the location is set to it whatever it held.
  global().SetExParamF(3004, 100, SetValueTypeEnum::Set);
  ValueTools::SetValue(IntList{5, 3004}, 7);
  EXPECT_FLOAT_EQ(global().GetExParamF(3004), 30);
}

// Operation triples of rows: a small page of list-form rows read next to the pack.
class ValueOpsTest : public ValueToolsPackTest {
 protected:
  void SetUp() override {
    ValueToolsPackTest::SetUp();
    const test::TestPage page{
        "RulesValueOps",
        {"int", "int[][]", "int[][]", "int[]"},
        {"id", "locationParams", "valueParams", "setType"},
        {
            // the second operation reads what the first wrote; setType cells as the tables hold
            // them (0 Set, 1 Add, 2 Dec)
            {1, IntLists{{3, 3005}, {5, 3004}}, IntLists{{-3, 5}, {3, 3005}}, IntList{0, 1}},
            {2, IntLists{{3, 3005}, {3, 3005}}, IntLists{{-3, 4}, {-3, 1}}, IntList{1, 2}},
            // codes that name no operation, on a parameter, an account-wide item and a float
            {3, IntLists{{3, 3005}, {50, 500, 0}, {1005, -1, 3053}},
             IntLists{{-3, 4}, {-3, 2}, {-3, 1}}, IntList{3, -1, 7}},
        }};
    FileContent file("RulesValueOps", test::tableFile({page}));
    ExcelTools::ReadExcelBytes(file);
  }
  const UniversData& row(int32_t id) { return *ExcelTools::getUDataByID("RulesValueOps", id); }
};

TEST_F(ValueOpsTest, AppliesOperationsInOrder) {
  global().SetExParamF(3004, 1, SetValueTypeEnum::Set);
  ValueTools::SetValues(row(1), false, nullptr);
  EXPECT_EQ(global().GetExParamI(3005), 5);
  EXPECT_FLOAT_EQ(global().GetExParamF(3004), 6);
}

TEST_F(ValueOpsTest, ReverseSwapsAddAndDecAndLeavesTheRowAlone) {
  global().SetExParamI(3005, 10, SetValueTypeEnum::Set);
  ValueTools::SetValues(row(2), true, nullptr);  // -4, +1
  EXPECT_EQ(global().GetExParamI(3005), 7);
  EXPECT_EQ(static_cast<SetValueTypeEnum>(row(2).getIntArray("setType")[0]), SetValueTypeEnum::Add);
  ValueTools::SetValues(row(2), false, nullptr);  // +4, -1
  EXPECT_EQ(global().GetExParamI(3005), 10);
  // Set stays Set when reversed.
  ValueTools::SetValues(row(1), true, nullptr);
  EXPECT_EQ(global().GetExParamI(3005), 5);
}

TEST_F(ValueOpsTest, UnknownSetTypesWriteNothingEvenReversed) {
  global().SetExParamI(3005, 6, SetValueTypeEnum::Set);
  const float goods = get({50, 500, 0});
  const float ratio = get({1005, -1, 3053});
  for (const bool reverse : {false, true}) {
    ValueTools::SetValues(row(3), reverse, nullptr);
    EXPECT_EQ(global().GetExParamI(3005), 6) << reverse;
    EXPECT_FLOAT_EQ(get({50, 500, 0}), goods) << reverse;
    EXPECT_FLOAT_EQ(get({1005, -1, 3053}), ratio) << reverse;
  }
}

TEST_F(ValueOpsTest, RowsWithoutLocationsDoNothing) {
  global().SetExParamI(3005, 3, SetValueTypeEnum::Set);
  ValueTools::SetValues(*ExcelTools::getUDataByID("WorldData", 1000), false, nullptr);
  EXPECT_EQ(global().GetExParamI(3005), 3);
}

TEST_F(ValueToolsPackTest, DescribesChanges) {
  struct Case {
    IntList location;
    SetValueTypeEnum setType;
    IntList value;
    int32_t mode;
    const char* text;
  };
  const Case cases[] = {
      {{3, 3005}, SetValueTypeEnum::Add, {-3, -3}, 2, "<color=#ff0000>存档-3</color>"},
      {{3, 3005}, SetValueTypeEnum::Dec, {-3, 3}, 2, "<color=#ff0000>存档-3</color>"},
      {{3, 3005}, SetValueTypeEnum::Dec, {-3, -3}, 2, "<color=#00ff00>存档+3</color>"},
      {{3, 3005}, SetValueTypeEnum::Set, {-3, 7}, 2, "<color=#0000ff>存档变为7</color>"},
      {{3, 3005}, SetValueTypeEnum::Set, {-3, 0}, 2, "存档0"},  // no change: no colour
      {{3, 3005}, SetValueTypeEnum::Add, {-3, 5}, 1, "存档5"},
      {{3, 3005}, SetValueTypeEnum::Add, {-3, 5}, 0, "5"},
      {{3, 3005}, SetValueTypeEnum::Add, {-5, 5, 2}, 0, "2"},  // 2.5 shown rounded half to even
      {{5, 3004}, SetValueTypeEnum::Add, {-5, 1, 4}, 1, "比例0.25"},
      {{5, 3004}, SetValueTypeEnum::Add, {-3, -2}, 2, "<color=#ff0000>比例-2.00</color>"},
      {{1003, -1, 1014}, SetValueTypeEnum::Add, {-3, 2}, 2, "<color=#00ff00>生存点+2</color>"},
      {{1005, -1, 3053}, SetValueTypeEnum::Set, {-3, 1}, 0, "1.00"},
      {{200}, SetValueTypeEnum::Add, {-3, 1}, 2, ""},  // a kind with neither a name nor a number
      {{-3, 1}, SetValueTypeEnum::Add, {-3, 1}, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueTools::GetValueDescribe(nullptr, c.location, c.setType, c.value, c.mode), c.text)
        << c.text;
  }
}

// Goods locations on the pack's goods: 500 (account-wide, no effect), 510 (a buff: two uses,
// gem 1 +5 each), 513 (equipment kept when gained: attack +2).
class GoodsLocationsTest : public ValueToolsPackTest {
 protected:
  void SetUp() override {
    ValueToolsPackTest::SetUp();
    for (BroadcastEnum type : {BroadcastEnum::GlobalGoodsChange, BroadcastEnum::HeroGoodsChange}) {
      bus().add(type, [this, type](const BoxList& param) {
        mHeard.push_back({type, std::get<int32_t>(param.at(0))});
      });
    }
  }
  int32_t gem(int32_t n) { return global().GetExParamI(1000000 + n); }

  std::vector<std::pair<BroadcastEnum, int32_t>> mHeard;
};

TEST_F(GoodsLocationsTest, AccountWideGoods) {
  ValueTools::SetValue(IntList{50, 500, 0}, 3, SetValueTypeEnum::Add);
  ValueTools::SetValue(IntList{50, 500, 1}, 2, SetValueTypeEnum::Set);
  ValueTools::SetValue(IntList{50, 500, 0}, 1, SetValueTypeEnum::Dec);
  EXPECT_FLOAT_EQ(get({50, 500, 0}), 2);
  EXPECT_FLOAT_EQ(get({50, 500, 1}), 2);
  EXPECT_FLOAT_EQ(get({50, 500, 7}), -1);  // an unknown property
  EXPECT_EQ(mHeard.size(), 3u);
  EXPECT_EQ(mHeard[0], std::make_pair(BroadcastEnum::GlobalGoodsChange, 50));
  // A missing account-wide item is reported, reads 0 and is not created by a write.
  EXPECT_FLOAT_EQ(get({50, 999, 0}), 0);
  EXPECT_TRUE(logged("GoodsSystem.GetSaveGoods 未找到物品! id:999"));
  ValueTools::SetValue(IntList{50, 999, 0}, 1, SetValueTypeEnum::Add);
  EXPECT_EQ(global().GetGoodsSys().GetSaveGoods(999), nullptr);
}

TEST_F(GoodsLocationsTest, GainedHeroGoodsAreUsedUnlessKept) {
  const int32_t attack = hero(1).GetExParamI(1012);
  ValueTools::SetValue(IntList{1050, -1, 510, 0}, 1, SetValueTypeEnum::Add);
  EXPECT_EQ(gem(1), 5);  // created in the goods list and used once
  ASSERT_NE(hero(1).GetGoods(510), nullptr);
  // no more than before: not used
  ValueTools::SetValue(IntList{1050, -1, 510, 0}, 1, SetValueTypeEnum::Set);
  EXPECT_EQ(gem(1), 5);
  // one more: used again
  ValueTools::SetValue(IntList{1050, -1, 510, 0}, 2, SetValueTypeEnum::Set);
  EXPECT_EQ(gem(1), 10);
  // "equip" 1: kept, not used
  ValueTools::SetValue(IntList{1050, -1, 513, 0}, 1, SetValueTypeEnum::Add);
  EXPECT_EQ(hero(1).GetExParamI(1012), attack);
  EXPECT_FLOAT_EQ(get({1050, -1, 513, 0}), 1);
  EXPECT_EQ(mHeard.back(), std::make_pair(BroadcastEnum::HeroGoodsChange, 1050));
}

TEST_F(GoodsLocationsTest, EquipmentAndBuffsGoToTheirLists) {
  ValueTools::SetValue(IntList{1051, 2, 513, 1}, 4, SetValueTypeEnum::Set);
  ASSERT_NE(hero(2).GetEquip(513), nullptr);
  EXPECT_EQ(hero(2).GetGoods(513), nullptr);
  EXPECT_FLOAT_EQ(get({1051, 2, 513, 1}), 4);
  // A new buff is used once as it is made, then the property is written.
  ValueTools::SetValue(IntList{1060, -1, 510, 3}, 5, SetValueTypeEnum::Set);
  ASSERT_NE(hero(1).GetBuf(510), nullptr);
  EXPECT_EQ(gem(1), 5);
  EXPECT_FLOAT_EQ(get({1060, -1, 510, 3}), 5);
  EXPECT_EQ(mHeard.back(), std::make_pair(BroadcastEnum::HeroGoodsChange, 1060));
}

TEST_F(GoodsLocationsTest, SpendingRemainingUsesUsesTheItem) {
  ValueTools::SetValue(IntList{1051, -1, 510, 2}, 0, SetValueTypeEnum::Add);  // made, nothing spent
  ASSERT_EQ(get({1051, -1, 510, 2}), 2);
  // two uses, each with its effect
  ValueTools::SetValue(IntList{1051, -1, 510, 2}, 2, SetValueTypeEnum::Dec);
  EXPECT_EQ(gem(1), 10);
  EXPECT_FLOAT_EQ(get({1051, -1, 510, 2}), 0);
  // a rise is added directly
  ValueTools::SetValue(IntList{1051, -1, 510, 2}, 4, SetValueTypeEnum::Add);
  EXPECT_FLOAT_EQ(get({1051, -1, 510, 2}), 4);
  EXPECT_EQ(gem(1), 10);
}

TEST_F(GoodsLocationsTest, DescribesGoodsChanges) {
  struct Case {
    IntList location;
    SetValueTypeEnum setType;
    int32_t value;
    int32_t mode;
    const char* text;
  };
  const Case cases[] = {
      {{1050, -1, 513, 0}, SetValueTypeEnum::Add, 1, 1, "短剑数量1"},  // named even while not held
      {{1050, -1, 513, 1}, SetValueTypeEnum::Dec, 2, 2, "<color=#ff0000>短剑等级-2</color>"},
      {{50, 500, 2}, SetValueTypeEnum::Add, 1, 2, "<color=#00ff00>测试物品剩余次数+1</color>"},
      {{50, 500, 3}, SetValueTypeEnum::Set, 2, 2, "<color=#0000ff>测试物品剩余回合数变为2</color>"},
      {{50, 500, 9}, SetValueTypeEnum::Add, 4, 1, "测试物品4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        ValueTools::GetValueDescribe(nullptr, c.location, c.setType, IntList{-3, c.value}, c.mode),
        c.text)
        << c.text;
  }
  EXPECT_EQ(hero(1).GetGoods(513), nullptr);  // describing creates nothing
}

}  // namespace
}  // namespace tl
