/*
 * Checks how a slider keeps its value in range, shows it through a fill and a handle, and takes it
 * from the pointer. The fixture builds a 400 wide track and records the values the listener
 * receives. Tests that look at the fill and handle or use the pointer call link() first, which
 * connects those nodes through the component registry. Expected values come from where a point
 * lies along the track, so they depend on the track's place on the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/TestDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace tl::engine {
namespace {

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    // A 400 × 40 track in the middle of the canvas (x 760-1160), with a fill and a handle.
    mNode.layout().mSizeDelta = {400, 40};
    Node& fill = mNode.createChild("Fill");
    // The fill has no size of its own and is as wide as the gap between its anchors, so moving one
    // anchor is enough to show the value.
    fill.layout() = {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {}};
    Node& handle = mNode.createChild("Handle");
    handle.layout().mSizeDelta = {20, 40};
    handle.addComponent<Image>();
    mSlider = &mNode.addComponent<Slider>();
    mSlider->setTargetGraphic(nullptr);
    mSlider->addListener([this](float v) { mValues.push_back(v); });
    mFill = &fill;
    mHandle = &handle;
  }
  void link() {
    // Set through the registry's fields, as a template would.
    const FieldContext context{&mNode};
    auto& registry = mDriver.engine().registry();
    registry.setField("Slider", *mSlider, "fillRect", "Fill", context);
    registry.setField("Slider", *mSlider, "handleRect", "Handle", context);
    // Setting the value it already has notifies nobody, so mValues is unchanged by this.
    mSlider->setValue(mSlider->value());
  }

  TestDriver mDriver{""};
  Node& mNode = mDriver.engine().scene().createNode("Volume");
  Slider* mSlider = nullptr;
  Node* mFill = nullptr;
  Node* mHandle = nullptr;
  std::vector<float> mValues;
};

TEST_F(SliderTest, ValuesStayInTheRange) {
  struct Case {
    const char* what;
    float min, max;
    bool whole;
    float set;
    float value;
  };
  // 2.5 tells rounding halves up from rounding to the even number, which would give 2. In the
  // reversed range 10 to 0 the larger end is still the upper limit, so 12 becomes 10.
  const Case cases[] = {
      {"inside", 0, 10, false, 2.5f, 2.5f},
      {"above the maximum", 0, 10, false, 11, 10},
      {"below the minimum", 0, 10, false, -3, 0},
      {"whole numbers round", 0, 10, true, 2.4f, 2},
      {"halves round up", 0, 10, true, 2.5f, 3},
      {"whole numbers clamp too", 0, 10, true, 10.6f, 10},
      {"a minimum above the maximum", 10, 0, false, 12, 10},
      {"not a number changes nothing", 0, 10, false, NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mSlider->setValueWithoutNotify(0);
    mSlider->setMinValue(c.min);
    mSlider->setMaxValue(c.max);
    mSlider->setWholeNumbers(c.whole);
    // The reversed range starts at 5, between its ends, so that reaching 10 is a real change.
    const float start = c.min == 0 ? 0 : 5;
    mSlider->setValueWithoutNotify(start);
    // Cleared after the range is set up, so only what setValue reports is counted.
    mValues.clear();
    mSlider->setValue(c.set);
    EXPECT_FLOAT_EQ(mSlider->value(), c.value);
    // The listener hears the value after clamping, and only if it changed: 11 reports 10 once,
    // while -3 becomes 0, where the slider already was, and reports nothing.
    EXPECT_EQ(mValues, c.value == start ? std::vector<float>{} : std::vector<float>{c.value});
  }
}

TEST_F(SliderTest, StepsNormalizedValuesAndTheFill) {
  link();
  mSlider->setMaxValue(50);
  mSlider->setValue(20);
  EXPECT_FLOAT_EQ(mSlider->normalizedValue(), 0.4f);
  EXPECT_FLOAT_EQ(mFill->layout().mAnchorMax.x, 0.4f);
  EXPECT_FLOAT_EQ(mHandle->layout().mAnchorMin.x, 0.4f);
  EXPECT_FLOAT_EQ(mSlider->stepSize(), 5) << "a step is a tenth of the range";
  // Two steps of 5 take 20 to 30.
  mSlider->stepBy(2);
  EXPECT_FLOAT_EQ(mSlider->value(), 30);
  // With whole numbers a step is 1 and no longer a tenth of the range, so three steps back give
  // 27.
  mSlider->setWholeNumbers(true);
  EXPECT_FLOAT_EQ(mSlider->stepSize(), 1);
  mSlider->stepBy(-3);
  EXPECT_FLOAT_EQ(mSlider->value(), 27);
  mSlider->setDirection(SliderDirection::RightToLeft);
  // Filled from the right, the bar keeps its right anchor at 1 and moves the left one: 27 of 50 is
  // 0.54, so it starts at 0.46.
  EXPECT_FLOAT_EQ(mFill->layout().mAnchorMin.x, 1 - 27.0f / 50);
  EXPECT_FLOAT_EQ(mFill->layout().mAnchorMax.x, 1);
  // A normalized value above 1 is clamped to the end of the range.
  mSlider->setNormalizedValue(2);
  EXPECT_FLOAT_EQ(mSlider->value(), 50);
}

TEST_F(SliderTest, ThePointerSetsTheValueAlongTheTrack) {
  link();
  struct Case {
    SliderDirection direction;
    Vector2 press;
    float value;
  };
  // x 860 is 100 into the 400 wide track that starts at 760, a quarter. Upright, the track spans y
  // 520-560, so 530 is a quarter from the bottom. Reversed directions give the remaining three
  // quarters.
  const Case cases[] = {
      {SliderDirection::LeftToRight, {860, 540}, 0.25f},
      {SliderDirection::RightToLeft, {860, 540}, 0.75f},
      {SliderDirection::BottomToTop, {960, 530}, 0.25f},
      {SliderDirection::TopToBottom, {960, 530}, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    mSlider->setDirection(c.direction);
    // A press and release without movement is enough to set the value.
    mDriver.inject(InputEvent::pointerDown(c.press));
    mDriver.inject(InputEvent::pointerUp(c.press));
    mDriver.step();
    EXPECT_NEAR(mSlider->value(), c.value, 1e-5);
  }
  mSlider->setDirection(SliderDirection::LeftToRight);
  mSlider->setValue(0.5f);
  // The drag starts at x 960, the middle of the track, and ends at 1060, which is 300 of 400.
  mDriver.drag("Volume", {100, 0});  // from the centre to three quarters
  EXPECT_NEAR(mSlider->value(), 0.75f, 1e-5);
  mDriver.drag("Volume", {-900, 0});  // past the start
  EXPECT_FLOAT_EQ(mSlider->value(), 0);
  // Puts the value at 0.75, so that the next drag, which would end at 0.25, shows whether it was
  // ignored.
  mDriver.drag("Volume", {100, 0});
  mSlider->setInteractable(false);
  mDriver.drag("Volume", {-100, 0});
  EXPECT_NEAR(mSlider->value(), 0.75f, 1e-5) << "a slider that is not interactable stays";
}

TEST_F(SliderTest, TheDriverSetsASliderThroughThePointer) {
  link();
  mSlider->setMaxValue(100);
  mSlider->setWholeNumbers(true);
  // Both ends and a value between them; one unit is 4 pixels of the track, so whole numbers are
  // easy to tell apart.
  for (float v : {0.0f, 37.0f, 100.0f}) {
    mDriver.setSlider("Volume", v);
    EXPECT_FLOAT_EQ(mSlider->value(), v);
  }
  // Lies over the whole canvas, so a pointer aimed at the slider meets the cover first and the
  // driver must refuse.
  Node& cover = mDriver.engine().scene().createNode("Cover");
  cover.layout().mSizeDelta = {1920, 1080};
  cover.addComponent<Image>();
  EXPECT_THROW(mDriver.setSlider("Volume", 50), TestDriverError);
  EXPECT_THROW(mDriver.setSlider("Cover", 50), TestDriverError) << "no slider there";
}

}  // namespace
}  // namespace tl::engine
