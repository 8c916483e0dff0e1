// Formulas of the pack's Calculate workbook and the automatic formula of its AutoCalc workbook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/RingsFixture.h"
#include "pack/PackFixture.h"
#include "rules/AutoCalculate.h"
#include "rules/Calculate.h"
#include "rules/RulesClasses.h"
#include "rules/ValueTypes.h"
#include "tables/TableFixtures.h"

namespace tl {
namespace {

class CalculateTest : public testing::PackFixture {};

TEST_F(CalculateTest, FoldsStrictlyFromTheLeft) {
  struct Case {
    int32_t id;
    float value;
  };
  const Case cases[] = {
      {1, 20},     // (2 + 3) * 4, not 2 + 3 * 4
      {3, 0.25f},  // one source, no operator
      {4, 18},     // formula 1 read as a source, minus 2
      {5, 5},      // an unknown operator text adds
      {6, 7},      // a page "Calculate_..." holds formulas too
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ExcelTools::GetCalculate<Calculate>(c.id).GetValue(), c.value) << c.id;
  }
  const float quotient = ExcelTools::GetCalculate<Calculate>(2).GetValue();
  EXPECT_TRUE(std::isinf(quotient) && quotient > 0);  // 1 / 0, without a message
  EXPECT_THROW(ExcelTools::GetCalculate<Calculate>(98), MissingKeyError);
}

TEST_F(CalculateTest, AutomaticFormulasRecomputeOnTheirBroadcasts) {
  global().SetExParamI(3005, 21, SetValueTypeEnum::Set);
  global().SetExParamF(3004, 1, SetValueTypeEnum::Set);
  bus().doBroadcast(static_cast<BroadcastEnum>(93099));  // not one of its broadcasts
  EXPECT_FLOAT_EQ(global().GetExParamF(3004), 1);
  bus().doBroadcast(static_cast<BroadcastEnum>(93100), {BoxValue(7)});  // any payload
  EXPECT_FLOAT_EQ(global().GetExParamF(3004), 42);
}

TEST_F(CalculateTest, DroppedAutomaticFormulasStopListening) {
  EXPECT_EQ(bus().mBroadcastDic[static_cast<BroadcastEnum>(93100)].size(), 1u);
  ExcelTools::reset();
  EXPECT_TRUE(bus().mBroadcastDic[static_cast<BroadcastEnum>(93100)].empty());
}

// Rows that cannot make a formula, on a page built in the test.
class CalculateRowsTest : public test::TablesTest {};

TEST_F(CalculateRowsTest, TooFewOperatorsAreRefusedAtLoad) {
  registerRulesClasses();
  using IntLists = std::vector<std::vector<int32_t>>;
  using StrList = std::vector<std::string>;
  const test::TestPage page{"Calculate",
                            {"int", "int[][]", "string[]"},
                            {"id", "valueParams", "operateFlags"},
                            {{1, IntLists{{-3, 1}, {-3, 2}, {-3, 3}}, StrList{"+"}},
                             {2, IntLists{{-3, 1}, {-3, 2}}, StrList{"+"}}}};
  readFile("Calculate", test::tableFile({page}));
  ExcelTools::InitCalculateDic();
  EXPECT_TRUE(logged("Calculate 公式的值或运算符不足! id:1"));
  EXPECT_THROW(ExcelTools::GetCalculate<Calculate>(1), MissingKeyError);
  EXPECT_FLOAT_EQ(ExcelTools::GetCalculate<Calculate>(2).GetValue(), 3);
}

// Formulas and automatic formulas that run in rings (the rows are listed in RingsFixture.h).
class RingsTest : public testing::RingsFixture {};

TEST_F(RingsTest, AFormulaThatReadsItselfCountsThatSourceAsZeroAndLogsTheRing) {
  struct Case {
    int32_t id;
    float value;
    const char* ring;  // the ring logged, none for a formula that is no ring
  };
  const Case cases[] = {
      {95, 1, "公式链:95 → 95"},       // (0) + 1
      {96, 1, "公式链:96 → 97 → 96"},  // ((0) * 2) + 1
      {97, 2, "公式链:97 → 96 → 97"},  // ((0) + 1) * 2
      {98, 40, nullptr},               // formula 1 read twice: 20 + 20
  };
  for (const Case& c : cases) {
    mLog.clear();
    EXPECT_FLOAT_EQ(ExcelTools::GetCalculate<Calculate>(c.id).GetValue(), c.value) << c.id;
    if (c.ring) {
      EXPECT_TRUE(logged(c.ring)) << c.id;
    } else {
      EXPECT_FALSE(anyError()) << c.id;
    }
    // The ring is behind: the next formula folds as usual.
    EXPECT_FLOAT_EQ(ExcelTools::GetCalculate<Calculate>(1).GetValue(), 20) << c.id;
  }
}

TEST_F(RingsTest, AFormulaWhoseSourceFailsLeavesNoRingBehind) {
  // 99 reads formula 1 and then a formula that does not exist; it fails the same way each time,
  // not as a ring the second time.
  EXPECT_THROW(ExcelTools::GetCalculate<Calculate>(99).GetValue(), MissingKeyError);
  EXPECT_THROW(ExcelTools::GetCalculate<Calculate>(99).GetValue(), MissingKeyError);
  EXPECT_FALSE(logged("公式链"));
}

TEST_F(RingsTest, AnAutomaticFormulaThatNeverSettlesIsStoppedAndLogged) {
  // Formula 90 is 3090 + 1 and is written into 3090 whenever 3090 changes: every write starts
  // the next until the nesting limit.
  const int32_t limit = static_cast<int32_t>(AutoCalculate::MaxNestedWrites);
  global().SetExParamI(3090, 1, SetValueTypeEnum::Add);
  EXPECT_EQ(global().GetExParamI(3090), 1 + limit);
  EXPECT_TRUE(logged("自动公式链:90 → 90"));
  // The next change runs the same way, from the start of the chain.
  global().SetExParamI(3090, 1, SetValueTypeEnum::Add);
  EXPECT_EQ(global().GetExParamI(3090), 2 * (1 + limit));
}

TEST_F(RingsTest, AnAutomaticFormulaThatSettlesRunsWithoutAMessage) {
  // Formula 91 copies 3092 into 3091 whenever either changes: the second write changes nothing.
  global().SetExParamI(3092, 5, SetValueTypeEnum::Set);
  EXPECT_EQ(global().GetExParamI(3091), 5);
  EXPECT_FALSE(anyError());
}

}  // namespace
}  // namespace tl
