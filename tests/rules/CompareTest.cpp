// Conditions: how a text is taken apart and when it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "rules/CompareCombine.h"
#include "rules/CompareF.h"
#include "util/Errors.h"

namespace tl {
namespace {

// The class the conditional event chooses for a text.
std::unique_ptr<BaseCompare> makeCompare(const std::string& text) {
  if (text.find_first_of("&!") != std::string::npos) return std::make_unique<CompareCombine>(text);
  return std::make_unique<CompareF>(text);
}

TEST(CompareFTest, ParsesIndexOperatorAndConstant) {
  struct Case {
    const char* text;
    int32_t index;
    CompareEnum kind;
    float constant;
  };
  const Case cases[] = {
      {"0<=5", 0, CompareEnum::LessEquals, 5},  // not Less with the constant "=5"
      {"0>=60", 0, CompareEnum::BiggerEquals, 60}, {"2=1", 2, CompareEnum::Equals, 1},
      {"1<0.5", 1, CompareEnum::Less, 0.5f},       {"3>-2.5", 3, CompareEnum::Bigger, -2.5f},
      {"no operator", 0, CompareEnum::Less, 0},  // fields keep their initial values
  };
  for (const Case& c : cases) {
    const CompareF compare(c.text);
    EXPECT_EQ(compare.mJudgeSourceValueIdx, c.index) << c.text;
    EXPECT_EQ(compare.mJudgeFlags, c.kind) << c.text;
    EXPECT_FLOAT_EQ(compare.mJudgeValues, c.constant) << c.text;
  }
}

TEST(CompareFTest, MalformedNumbersAreRefused) {
  for (const char* text : {"a>1", ">1", "0>", "0>1x", "0.5>1"}) {
    EXPECT_THROW(CompareF{text}, ParseError) << text;
  }
}

TEST(CompareTest, HoldsForTheInputs) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* text;
    std::vector<float> inputs;
    bool holds;
  };
  const Case cases[] = {
      {"0=5", {5.0f}, true},
      {"0=5", {5.0001f}, false},  // no tolerance
      {"0<5", {5}, false},
      {"0<=5", {5}, true},
      {"0>=5", {5}, true},
      {"0>5", {5}, false},
      {"1>0", {-1, 0.5f}, true},  // the index selects the input
      {"0<5", {nan}, true},       // NaN passes every kind but Equals
      {"0>5", {nan}, true},
      {"0=5", {nan}, false},
      {"0>1&1>1", {2, 2}, true},
      {"0>1&1>1", {2, 1}, false},
      {"0>1!1>1", {0, 2}, true},
      {"0>1!1>1", {0, 0}, false},
      {"0>0&1>0&2>0&3>0", {1, 1, 1, 1}, true},  // every piece lies between its separators
      {"0>0&1>0&2>0&3>0", {1, 1, 0, 1}, false},
      // A&B!C is (A and B) and (B or C): with B true C does not matter, with B false it fails.
      {"0>0&1>0!2>0", {1, 1, 0}, true},
      {"0>0&1>0!2>0", {1, 0, 1}, false},
      // A!B!C is (A or B) and (B or C).
      {"0>0!1>0!2>0", {1, 0, 0}, false},
      {"0>0!1>0!2>0", {1, 0, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(makeCompare(c.text)->DoCompare(c.inputs, nullptr), c.holds) << c.text;
  }
}

TEST(CompareCombineTest, SplitsAtEveryAndBeforeAnyOr) {
  const CompareCombine chain("0>1&1<2!2=3");
  ASSERT_EQ(chain.mCompareList.size(), 3u);
  EXPECT_EQ(chain.mCompareCombineTypeList,
            (std::vector{CompareCombineEnum::And, CompareCombineEnum::Or}));
  EXPECT_EQ(chain.mCompareList[2].mJudgeSourceValueIdx, 2);
  // An "!" before an "&" is not a separator: it stays in the first piece, which cannot parse.
  EXPECT_THROW(CompareCombine("0>1!1>1&2>1"), ParseError);
}

TEST(CompareTest, InputsAreEvaluatedLazily) {
  // Only an evaluated comparison reads its input, so an index beyond the inputs fails there.
  EXPECT_FALSE(CompareCombine("0>1&5>1").DoCompare(std::vector<float>{0}, nullptr));
  EXPECT_TRUE(CompareCombine("0>1!5>1").DoCompare(std::vector<float>{2}, nullptr));
  EXPECT_THROW(CompareCombine("0>1&5>1").DoCompare(std::vector<float>{2}, nullptr),
               MissingKeyError);
  EXPECT_THROW(CompareF("-1>0").DoCompare(std::vector<float>{2}, nullptr), MissingKeyError);
}

}  // namespace
}  // namespace tl
