/*
 * Checks that a button tints its target graphic according to its selection state. The fixture puts
 * an image and a button on one node; tests then send pointer events or change the button's
 * settings and compare the image's tint. The tint is kept apart from the graphic's own colour, and
 * the shown colour is the product of the two. Pointer events need a frame to take effect, while
 * changes to the settings are expected to show at once.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/TestDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tl::engine {
namespace {

constexpr Color kNormal{1, 1, 1, 1};
constexpr Color kHighlighted{0.9f, 0.9f, 1, 1};
constexpr Color kPressed{0.5f, 0.5f, 0.5f, 1};
constexpr Color kDisabled{0.5f, 0.5f, 0.5f, 0.5f};

// The button is given no target, so it tints the image on its own node. Its normal colour is not
// set either, so the tests rely on the default being white, which leaves a graphic's colour
// unchanged.
class ButtonTint : public ::testing::Test {
 protected:
  ButtonTint() {
    mNode.layout().mSizeDelta = {200, 100};  // centred on the canvas: x 860-1060, y 490-590
    mImage = &mNode.addComponent<Image>();
    mImage->setColor({1, 0, 0, 1});
    mButton = &mNode.addComponent<Button>();
    mButton->mHighlightedColor = kHighlighted;
    mButton->mPressedColor = kPressed;
    mButton->mDisabledColor = kDisabled;
  }
  // One event a frame, so that the state can be checked after each of them.
  void send(InputEvent e) {
    mDriver.inject(std::move(e));
    mDriver.step();
  }

  TestDriver mDriver{""};
  Node& mNode = mDriver.engine().scene().createNode("Ok");
  Image* mImage = nullptr;
  Button* mButton = nullptr;
};

TEST_F(ButtonTint, TheTargetGraphicShowsTheState) {
  const Vector2 over{960, 540};
  const Vector2 away{100, 100};
  struct Step {
    const char* what;
    InputEvent event;
    SelectionState state;
    Color tint;
  };
  // The rows form one gesture: each starts in the state the row before left, so their order
  // matters. Leaving while held shows the normal colour, but the press is remembered and returns
  // with the pointer.
  const Step steps[] = {
      {"the pointer comes over", InputEvent::pointerMove(over), SelectionState::Highlighted,
       kHighlighted},
      {"it goes down", InputEvent::pointerDown(over), SelectionState::Pressed, kPressed},
      {"held, it leaves", InputEvent::pointerMove(away), SelectionState::Normal, kNormal},
      {"held, it comes back", InputEvent::pointerMove(over), SelectionState::Pressed, kPressed},
      {"it comes up", InputEvent::pointerUp(over), SelectionState::Highlighted, kHighlighted},
      {"it leaves", InputEvent::pointerMove(away), SelectionState::Normal, kNormal},
  };
  EXPECT_EQ(mImage->tint(), kNormal);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    send(s.event);
    EXPECT_EQ(mButton->state(), s.state);
    EXPECT_EQ(mImage->tint(), s.tint);
  }
  EXPECT_EQ(mImage->shownColor(), (Color{1, 0, 0, 1})) << "the tint multiplies the colour";
  mButton->setInteractable(false);
  EXPECT_EQ(mImage->tint(), kDisabled);
  // Red (1, 0, 0, 1) times the disabled tint (0.5, 0.5, 0.5, 0.5), channel by channel, alpha
  // included.
  EXPECT_EQ(mImage->shownColor(), (Color{0.5f, 0, 0, 0.5f}));
  mButton->setEnabled(false);
  EXPECT_EQ(mImage->tint(), kNormal) << "a button that does not run looks normal";
}

TEST_F(ButtonTint, ATargetElsewhereOrNoTransition) {
  Text& label = mNode.createChild("Label").addComponent<Text>();
  // From here the label carries the state, and the image must stay untinted.
  mButton->setTargetGraphic(&label);
  mButton->setInteractable(false);
  EXPECT_EQ(label.tint(), kDisabled);
  EXPECT_EQ(mImage->tint(), kNormal);
  mButton->setTargetGraphic(nullptr);  // back to the image on its own node
  // The former target must lose its tint, or it would keep looking disabled.
  EXPECT_EQ(label.tint(), kNormal);
  EXPECT_EQ(mImage->tint(), kDisabled);
  // Brings the tint back to normal before transitions are switched off, so that a disabled tint
  // afterwards could only come from the last call.
  mButton->setInteractable(true);
  mButton->mTransition = Transition::None;
  mButton->setInteractable(false);
  EXPECT_EQ(mImage->tint(), kNormal);
}

}  // namespace
}  // namespace tl::engine
