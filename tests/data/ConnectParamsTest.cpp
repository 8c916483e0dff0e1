#include <gtest/gtest.h>

#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/RingsFixture.h"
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

// Connections that lead back (the rows are listed in RingsFixture.h).
using ConnectRingsTest = RingsFixture;

TEST_F(ConnectRingsTest, ARingOfConnectionsChangesEachParameterOnceAndIsLogged) {
  global().SetCurHero(1);
  HeroData& hero = *global().GetCurHero();
  struct Case {
    const char* name;
    bool heroParam;
    int32_t id, add;
    std::vector<int32_t> changed;  // each by add
    const char* ring;              // the ring logged, none when there is none
  };
  const std::vector<Case> cases = {
      {"two globals", false, 3080, 5, {3080, 3081}, "参数链:3080 → 3081 → 3080"},
      {"the other way round", false, 3081, 2, {3080, 3081}, "参数链:3081 → 3080 → 3081"},
      {"connected to itself", false, 3082, 3, {3082}, "参数链:3082 → 3082"},
      {"two hero parameters", true, 3083, 2, {3083, 3084}, "参数链:3083 → 3084 → 3083"},
      // 3086 changes 3085 again through a broadcast and an automatic formula, not through a
      // connection: the formula's write starts a chain of its own and settles.
      {"back by a broadcast", false, 3085, 4, {3085, 3086}, nullptr},
  };
  const auto value = [&](bool heroParam, int32_t id) {
    return heroParam ? hero.GetExParamI(id) : global().GetExParamI(id);
  };
  for (const Case& c : cases) {
    mLog.clear();
    std::vector<int32_t> before;
    for (const int32_t id : c.changed) before.push_back(value(c.heroParam, id));
    if (c.heroParam) {
      hero.SetExParamI(c.id, c.add, SetValueTypeEnum::Add);
    } else {
      global().SetExParamI(c.id, c.add, SetValueTypeEnum::Add);
    }
    for (size_t i = 0; i < c.changed.size(); ++i)
      EXPECT_EQ(value(c.heroParam, c.changed[i]) - before[i], c.add)
          << c.name << " " << c.changed[i];
    if (c.ring) {
      EXPECT_TRUE(logged(c.ring)) << c.name;
    } else {
      EXPECT_FALSE(anyError()) << c.name;
    }
  }
}

}  // namespace
}  // namespace tl::testing
