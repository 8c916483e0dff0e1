/*
 * Checks which parts each registered front end is made of, then runs the windowed one on SDL's
 * dummy drivers. Events are pushed into SDL's queue and take effect in the next runFrame(), so
 * each check follows a frame.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessBackends.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/window/MixerAudio.h"
#include "engine/window/WindowInput.h"
#include "window/WindowTestSupport.h"

namespace tl::engine {
namespace {

TEST(WindowBackends, RegistersTheWindowAndTheOffscreenFrontEnds) {
  // Comes before any backend is made, because SDL reads the driver variables when it starts its
  // subsystems.
  testing::useNoDisplay();
  registerWindowBackends("taleloom test");
  auto offscreen = makeBackends("window-offscreen");
  ASSERT_TRUE(offscreen);
  auto* renderer = dynamic_cast<WindowRenderer*>(offscreen->mRenderer.get());
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->hasWindow());
  EXPECT_EQ(renderer->screenWidth(), 1920);
  EXPECT_EQ(renderer->screenHeight(), 1080);
  EXPECT_NE(dynamic_cast<HeadlessInput*>(offscreen->mInput.get()), nullptr);
  offscreen.reset();  // one renderer's font metrics at a time

  auto window = makeBackends("window");
  ASSERT_TRUE(window);
  EXPECT_NE(dynamic_cast<MixerAudio*>(window->mAudio.get()), nullptr);
  EXPECT_NE(dynamic_cast<WindowInput*>(window->mInput.get()), nullptr);
}

// The window front end on SDL's dummy video driver: a window without a display, fed with SDL
// events as a desktop would send them.
class WindowFrontEnd : public ::testing::Test {
 protected:
  // Static because it runs while the members are still being initialised; it picks the dummy
  // drivers before the window is made.
  static Backends backends() {
    testing::useNoDisplay();
    return makeWindowBackends("taleloom test");
  }
  ~WindowFrontEnd() override { std::filesystem::remove_all(mRoot); }
  // SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // The order of these members matters: the engine is built on the folder, and the renderer
  // reference is taken from the engine.
  std::filesystem::path mRoot = testing::freshFolder("front_end");
  Engine mEngine{mRoot, backends()};
  WindowRenderer& mRenderer = dynamic_cast<WindowRenderer&>(mEngine.renderer());
};

TEST_F(WindowFrontEnd, DrawsIntoItsWindowAndSavesItsFrames) {
  ASSERT_TRUE(mRenderer.hasWindow());
  EXPECT_EQ(mRenderer.screenWidth(), 1280);
  EXPECT_EQ(mRenderer.screenHeight(), 720);
  Node& full = mEngine.scene().createNode("Full");
  // Anchors from 0 to 1 stretch the image over the whole canvas, so the window's centre must be
  // blue.
  full.layout().mAnchorMin = {0, 0};
  full.layout().mAnchorMax = {1, 1};
  full.addComponent<Image>().setColor({0, 0, 1, 1});
  EXPECT_TRUE(mEngine.runFrame());
  ASSERT_TRUE(mRenderer.saveFrame(mEngine.scene(), mRoot / "window.png"));
  const testing::Shot shot(mRoot / "window.png");
  EXPECT_EQ(shot.width(), 1280);
  EXPECT_TRUE(shot.at(640, 360).near({0, 0, 255, 255}));
}

TEST_F(WindowFrontEnd, KeysTextInputAndClosingReachTheEngine) {
  push(testing::keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  mEngine.runFrame();
  EXPECT_TRUE(mEngine.input().getKeyDown(Key::Escape));

  // Text input is on exactly while a text field has the focus.
  InputField& field = mEngine.scene().createNode("Field").addComponent<InputField>();
  // A frame without focus comes first, to show that the field's mere presence does not turn text
  // input on.
  mEngine.runFrame();
  EXPECT_FALSE(SDL_IsTextInputActive());
  mEngine.pointer().setFocus(&field);
  mEngine.runFrame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "你好", sizeof typed.text.text);
  push(typed);
  mEngine.runFrame();
  EXPECT_EQ(field.text(), "你好");
  mEngine.pointer().setFocus(nullptr);
  mEngine.runFrame();
  EXPECT_FALSE(SDL_IsTextInputActive());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // Closing the window shows as runFrame() returning false.
  EXPECT_FALSE(mEngine.runFrame());
}

}  // namespace
}  // namespace tl::engine
