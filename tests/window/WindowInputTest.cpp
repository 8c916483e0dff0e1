/*
 * Covers the way from SDL's input to the engine's: window points become canvas points, key codes
 * become engine keys, and whole events become lists of InputEvent. The last step uses the first
 * two, so its test works with a map whose results are easy to check by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/WindowInput.h"
#include "window/WindowTestSupport.h"

namespace tl::engine {
namespace {

TEST(PointerMap, WindowPointsLandOnTheCanvas) {
  struct Case {
    int pixelWidth, pixelHeight;
    float pixelsPerPoint;
    Vector2 window, canvas;
  };
  // At 1280 × 720 a pixel is 1.5 canvas units and y turns over. In the 1000 × 1000 window the
  // canvas is 1000 / 1920 as large, 562.5 pixels high, which leaves bars of 218.75 above and
  // below. Row 100 is thus 118.75 pixels above the canvas, each worth 1.92 units.
  const Case cases[] = {
      {1280, 720, 1, {640, 360}, {960, 540}},
      {1280, 720, 1, {0, 0}, {0, 1080}},
      {1280, 720, 1, {1280, 720}, {1920, 0}},
      {1000, 1000, 1, {500, 218.75f}, {960, 1080}},  // the canvas's top edge, below the bar
      {1000, 1000, 1, {0, 781.25f}, {0, 0}},
      {1000, 1000, 1, {500, 100}, {960, 1080 + 118.75f * 1.92f}},  // in the bar: off the canvas
      {2560, 1440, 2, {640, 360}, {960, 540}},  // a dense screen: two pixels a point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pixelWidth << "x" << c.pixelHeight << " at "
                                      << c.window.x << "," << c.window.y);
    const PointerMap map{CanvasScaler(c.pixelWidth, c.pixelHeight),
                         {c.pixelsPerPoint, c.pixelsPerPoint}};
    const Vector2 p = map.toCanvas(c.window.x, c.window.y);
    EXPECT_NEAR(p.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(p.y, c.canvas.y, 0.01f);
    // The way back must return the same point, also for one in the bar, so neither direction may
    // clamp to the canvas.
    const Vector2 back = map.toWindow(p);
    EXPECT_NEAR(back.x, c.window.x, 0.01f);
    EXPECT_NEAR(back.y, c.window.y, 0.01f);
  }
}

TEST(KeyFromSdl, MapsTheKeysTheGameReads) {
  // Several SDL keys may share one engine key, as both Enter keys do; a key without a counterpart
  // gives nullopt.
  const std::pair<SDL_Keycode, std::optional<Key>> cases[] = {
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_HOME, Key::Home},
      {SDLK_MENU, Key::Menu},
      {SDLK_APPLICATION, Key::Menu},
      {SDLK_a, Key::A},
      {SDLK_d, Key::D},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Digit0},
      {SDLK_9, Key::Digit9},
      {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},
      {SDLK_SPACE, Key::Space},
      {SDLK_RETURN, Key::Enter},
      {SDLK_KP_ENTER, Key::Enter},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_F1, std::nullopt},
      {SDLK_LSHIFT, std::nullopt},
  };
  for (const auto& [sdl, key] : cases) {
    SCOPED_TRACE(SDL_GetKeyName(sdl));
    EXPECT_EQ(keyFromSdl(sdl), key);
  }
}

// The event starts zeroed, so the fields a test does not set have known values.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(WindowInput, TurnsSdlEventsIntoEngineEvents) {
  testing::useNoDisplay();
  WindowInput input;
  const PointerMap map{CanvasScaler(1280, 720), {1, 1}};
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 1280;
  motion.motion.y = 720;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the precise amount is set and the whole-step field stays 0, so the expected delta of 1
  // has to come from here.
  wheel.wheel.preciseY = 1;
  wheel.wheel.mouseX = 640;
  wheel.wheel.mouseY = 360;
  // Same movement, but marked as reversed by the system, so the expected delta has the opposite
  // sign.
  SDL_Event flipped = wheel;
  flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "中文", sizeof text.text.text);

  struct Case {
    const char* what;
    SDL_Event event;
    std::vector<InputEvent> expected;
  };
  // With 1.5 units a pixel, (640, 360) becomes (960, 540) and the window's top-left corner (0, 0)
  // becomes (0, 1080). An empty list means the event is dropped: the right button and keys without
  // a counterpart produce nothing.
  const Case cases[] = {
      {"left press",
       mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360),
       {InputEvent::pointerDown({960, 540})}},
      {"left release",
       mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0),
       {InputEvent::pointerUp({0, 1080})}},
      {"right press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 640, 360), {}},
      {"motion", motion, {InputEvent::pointerMove({1920, 0})}},
      {"wheel", wheel, {InputEvent::wheel({960, 540}, {0, 1})}},
      {"flipped wheel", flipped, {InputEvent::wheel({960, 540}, {0, -1})}},
      {"key down", testing::keyEvent(SDL_KEYDOWN, SDLK_a), {InputEvent::keyDown(Key::A)}},
      {"key up", testing::keyEvent(SDL_KEYUP, SDLK_d), {InputEvent::keyUp(Key::D)}},
      {"unknown key", testing::keyEvent(SDL_KEYDOWN, SDLK_F5), {}},
      {"typed text", text, {InputEvent::text("中文")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<InputEvent> out;
    input.translate(c.event, map, out);
    // Has to stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
      const InputEvent& e = c.expected[i];
      // All five fields are compared for every kind of event, so the ones a kind does not use must
      // keep their defaults.
      EXPECT_EQ(out[i].mType, e.mType);
      EXPECT_EQ(out[i].mKey, e.mKey);
      EXPECT_EQ(out[i].mPosition, e.mPosition);
      EXPECT_EQ(out[i].mDelta, e.mDelta);
      EXPECT_EQ(out[i].mText, e.mText);
    }
  }
}

}  // namespace
}  // namespace tl::engine
