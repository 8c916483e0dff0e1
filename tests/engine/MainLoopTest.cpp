/*
 * Checks how frame time turns into fixed steps and into the values of Time. A probe counts fixed
 * steps and samples deltaTime() inside the passes, while the tests choose each frame's length
 * through the driver. Game time, unscaled time and real time are followed separately, as scaling,
 * capping and a clock set back affect them differently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/TestDriver.h"

namespace tl::engine {
namespace {

// Counts the fixed steps of each frame and reads the clocks from inside the passes.
class Probe : public Component {
 public:
  int mStepsThisFrame = 0;
  std::vector<int> mStepsPerFrame;
  float mFixedDelta = -1;
  float mUpdateDelta = -1;

 protected:
  void fixedUpdate() override {
    ++mStepsThisFrame;
    mFixedDelta = engine().time().deltaTime();
  }
  void update() override { mUpdateDelta = engine().time().deltaTime(); }
  // The late pass closes a frame's count, as the fixed steps come before it. It also runs in
  // frames without a step, which are recorded as 0.
  void lateUpdate() override {
    mStepsPerFrame.push_back(mStepsThisFrame);
    mStepsThisFrame = 0;
  }
};

TEST(MainLoop, FixedStepsFollowTheAccumulator) {
  struct Case {
    const char* what;
    float timeScale;
    std::vector<double> frames;
    std::vector<int> steps;
  };
  // A step takes 0.02 s. In the first case 0.05 gives 2 steps and leaves 0.01, the next 0.05 makes
  // 0.06 and gives 3. At fourfold speed the cap applies to the scaled time: 0.25 s give 12 steps,
  // not 50.
  const Case cases[] = {
      {"remainder carried", 1, {0.05, 0.05, 0.01}, {2, 3, 0}},
      {"short frames add up", 1, {0.019, 0.001}, {0, 1}},
      {"a long stall counts 0.25 s", 1, {5.0, 0.02}, {12, 1}},
      {"half speed", 0.5f, {0.04, 0.02, 0.02}, {1, 0, 1}},
      {"paused", 0, {0.1, 0.1}, {0, 0}},
      {"fast forward is capped too", 4, {1.0}, {12}},
  };
  for (const Case& c : cases) {
    TestDriver driver("");
    Probe& p = driver.engine().scene().createNode("Probe").addComponent<Probe>();
    driver.engine().setTimeScale(c.timeScale);
    for (double frame : c.frames) driver.step(1, frame);
    EXPECT_EQ(p.mStepsPerFrame, c.steps) << c.what;
  }
}

TEST(MainLoop, TimeValues) {
  TestDriver driver("");
  Probe& p = driver.engine().scene().createNode("Probe").addComponent<Probe>();
  driver.step(1, 0.05);
  // A reference to the engine's own clock values, so the checks below read the current frame each
  // time.
  const Time& time = driver.engine().time();
  // deltaTime() depends on the pass: the step length inside fixedUpdate(), the frame's length
  // inside update().
  EXPECT_FLOAT_EQ(p.mFixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(p.mUpdateDelta, 0.05f);
  EXPECT_EQ(time.frameCount(), 1);
  EXPECT_NEAR(time.fixedTime(), 0.04, 1e-6);

  driver.engine().setTimeScale(0);
  driver.step(1, 0.05);
  EXPECT_FLOAT_EQ(p.mUpdateDelta, 0);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.05f);
  EXPECT_NEAR(time.time(), 0.05, 1e-6) << "game time stands while the scale is 0";
  EXPECT_NEAR(time.unscaledTime(), 0.10, 1e-6);

  driver.engine().setTimeScale(1);
  driver.step(1, 5.0);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.25f);
  // 0.05 + 0.05 + 5.0, although unscaledDeltaTime() reported only 0.25 for the last frame.
  EXPECT_NEAR(time.realtimeSinceStartup(), 5.10, 1e-6) << "real time is not capped";

  driver.clock().setTicks(driver.clock().localTicks() - 10 * kTicksPerSecond);
  driver.step(1, 0);
  EXPECT_FLOAT_EQ(p.mUpdateDelta, 0) << "a clock set back gives an empty frame";
  EXPECT_EQ(time.frameCount(), 4);

  driver.engine().setTimeScale(-1);
  // The negative scale is refused and logged, and the 1 set before stays.
  EXPECT_FLOAT_EQ(time.timeScale(), 1);
  EXPECT_TRUE(driver.log().contains("setTimeScale"));
}

}  // namespace
}  // namespace tl::engine
