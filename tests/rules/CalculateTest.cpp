// Formulas of the pack's Calculate workbook and the automatic formula of its AutoCalc workbook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace tl
