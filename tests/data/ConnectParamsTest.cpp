#include <gtest/gtest.h>

#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "pack/PackFixture.h"
#include "rules/ValueTypes.h"
#include "util/MyTools.h"

namespace tl::testing {
namespace {

// Pack parameters: global 3000 → 3001, global float 3006 → 3004, hero 3050 → 3051; 3001 and
// 1011 have no connection.
using MyToolsParamsTest = PackFixture;

TEST_F(MyToolsParamsTest, TheConnectedParameterOfTheDefinitionIsChanged) {
  HeroData& hero1 = *global().GetHero(1);
  HeroData& hero2 = *global().GetHero(2);
  const int32_t hero1Start = hero1.GetExParamI(3051);

  GlobalData::JudgeSetConnectParam(3050, 4, SetValueTypeEnum::Add);  // no current hero: nothing
  GlobalData::JudgeSetConnectParam(3050, 4, SetValueTypeEnum::Add, &hero2);
  EXPECT_EQ(hero2.GetExParamI(3051), 4);
  global().SetCurHero(1);
  GlobalData::JudgeSetConnectParam(3050, 2, SetValueTypeEnum::Add);
  EXPECT_EQ(hero1.GetExParamI(3051), hero1Start + 2);
  EXPECT_EQ(hero1.GetExParamI(3050), 2);  // only the connected one

  // A global one ignores the hero.
  GlobalData::JudgeSetConnectParam(3000, 6, SetValueTypeEnum::Add, &hero2);
  EXPECT_EQ(global().GetExParamI(3001), 6);
  EXPECT_EQ(global().GetExParamI(3000), 0);
  GlobalData::JudgeSetConnectParamF(3006, 0.5f, SetValueTypeEnum::Add);
  EXPECT_FLOAT_EQ(global().GetExParamF(3004), 0.5f);

  for (const int32_t unconnected : {3001, 1011, 4242}) {
    GlobalData::JudgeSetConnectParam(unconnected, 1, SetValueTypeEnum::Add);
  }
  EXPECT_EQ(global().GetExParamI(3001), 6);
  EXPECT_EQ(hero1.GetExParamI(1011), 100);
}

}  // namespace
}  // namespace tl::testing
