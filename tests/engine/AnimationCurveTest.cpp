/*
 * Checks curves that are built from points, from full keys and from JSON. Evaluation is compared
 * at, between and beyond the keys, and then the tangents that parsing fills in and the JSON it
 * refuses are checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FieldValues.h"
#include "engine/ui/AnimationCurve.h"

namespace tl::engine {
namespace {

AnimationCurve parse(const char* json) {
  AnimationCurve curve;
  readField(nlohmann::json::parse(json), curve, {});
  return curve;
}

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
  const AnimationCurve linear =
      AnimationCurve::fromPoints({{0, 0}, {1, 10}, {2, 0}}, TangentMode::Linear);
  const AnimationCurve smooth = AnimationCurve::fromPoints({{0, 0}, {1, 1}}, TangentMode::Smooth);
  // The four numbers of a key are time, value, in tangent and out tangent. Leaving the first key
  // with slope 2, the cubic gives 0.125 * 2 = 0.25 half way, although both values are 0.
  const AnimationCurve given({{0, 0, 0, 2}, {1, 0, 0, 0}});
  struct Case {
    const char* what;
    const AnimationCurve& curve;
    float time;
    float value;
  };
  const Case cases[] = {
      {"before the first key", linear, -1, 0},
      {"on a key", linear, 1, 10},
      {"linear rising", linear, 0.5f, 5},
      {"linear falling", linear, 1.5f, 5},
      {"after the last key", linear, 3, 0},
      {"smooth, half way", smooth, 0.5f, 0.5f},
      {"smooth eases in", smooth, 0.25f, 0.15625f},
      {"given out tangent", given, 0.5f, 0.25f},
      {"not a number", linear, NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.curve.evaluate(c.time), c.value, 1e-5);
  }
  EXPECT_EQ(AnimationCurve().evaluate(1), 0);
  EXPECT_FLOAT_EQ(linear.endTime(), 2);
  // The end time itself already counts as finished.
  EXPECT_FALSE(linear.isFinished(1.99f));
  EXPECT_TRUE(linear.isFinished(2));
}

TEST(AnimationCurve, TemplatesWriteKeysWithOrWithoutTangents) {
  // The keys are deliberately out of order. Once sorted, 0.75 lies half way between (0.5, 1) and
  // (1, 0).
  const AnimationCurve fade =
      parse(R"({"tangents": "Linear", "keys": [[1, 0], [0, 1], [0.5, 1]]})");
  ASSERT_EQ(fade.keys().size(), 3u);
  EXPECT_FLOAT_EQ(fade.keys()[0].mTime, 0) << "keys are sorted by time";
  EXPECT_FLOAT_EQ(fade.evaluate(0.75f), 0.5f);
  const AnimationCurve mixed = parse(R"({"keys": [[0, 0], [1, 1, 3, 4], [2, 0]]})");
  EXPECT_EQ(mixed.keys()[1], (Keyframe{1, 1, 3, 4})) << "given tangents stay";
  EXPECT_EQ(mixed.keys()[0], (Keyframe{0, 0, 0, 0})) << "smooth: flat at the ends";
  // The middle tangent is (6 - 0) / (2 - 0) = 3.
  EXPECT_EQ(parse(R"({"keys": [[0, 0], [1, 2], [2, 6]]})").keys()[1], (Keyframe{1, 2, 3, 3}))
      << "smooth: the slope between the neighbours";

  // A key has two or four numbers, never one or three. 1e60 is valid JSON but too large for a
  // float, and unknown names are refused instead of ignored.
  const char* bad[] = {
      R"([[0, 1]])",
      R"({"key": [[0, 1]]})",
      R"({"keys": [[0]]})",
      R"({"keys": [[0, 1, 2]]})",
      R"({"keys": [["a", 1]]})",
      R"({"keys": [[0, 1e60]]})",
      R"({"keys": [], "tangents": "Bezier"})",
      R"({"keys": [], "wrap": "Loop"})",
  };
  for (const char* json : bad) EXPECT_THROW(parse(json), FieldError) << json;
}

}  // namespace
}  // namespace tl::engine
