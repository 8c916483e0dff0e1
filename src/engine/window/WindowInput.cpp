/*
 * Feeds the engine from SDL's event queue. Each poll() first brings SDL's text input in line with
 * the engine's focus, then drains the queue: quit and window events act on the engine directly,
 * and the rest go through translate(), which appends input events. Pointer positions pass through
 * a PointerMap made for the event's own window at that moment, so resizing needs no extra
 * bookkeeping.
 */
#include "engine/window/WindowInput.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace tl::engine {

namespace {

// The window a pointer event happened in (0 for other events).
Uint32 pointerWindow(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    default:
      // SDL has no window with the ID 0, so the lookup in poll() gives null and PointerMap::of()
      // returns its default map.
      return 0;
  }
}

}  // namespace

PointerMap PointerMap::of(SDL_Window* window) {
  if (!window) return {};
  int width = 0;
  int height = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  // The renderer's output size comes first because it is the size the painter scales to; the
  // window's pixel size serves when there is no renderer or the query fails.
  if (!renderer || SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight) != 0)
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
  PointerMap map{CanvasScaler(pixelWidth, pixelHeight), {1, 1}};
  // A window 1280 points wide with 2560 pixels gives 2 pixels per point. A window without size
  // keeps the factor 1, which avoids dividing by zero.
  if (width > 0 && height > 0)
    map.mPixelsPerPoint = {static_cast<float>(pixelWidth) / static_cast<float>(width),
                           static_cast<float>(pixelHeight) / static_cast<float>(height)};
  return map;
}

Vector2 PointerMap::toCanvas(float x, float y) const {
  return mScaler.toCanvas({x * mPixelsPerPoint.x, y * mPixelsPerPoint.y});
}

Vector2 PointerMap::toWindow(Vector2 canvasPoint) const {
  const Vector2 pixels = mScaler.toWindow(canvasPoint);
  return {pixels.x / mPixelsPerPoint.x, pixels.y / mPixelsPerPoint.y};
}

std::optional<Key> keyFromSdl(SDL_Keycode key) {
  // SDL's codes for letters and digits are consecutive, so an offset is enough: SDLK_c becomes
  // Key::A + 2. This needs the engine's letter and digit keys to stay consecutive and in the same
  // order.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
  switch (key) {
    case SDLK_F11:
      return Key::F11;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button
      return Key::Escape;
    case SDLK_HOME:
    case SDLK_AC_HOME:
      return Key::Home;
    case SDLK_MENU:
    case SDLK_APPLICATION:  // the context-menu key of desktop keyboards
      return Key::Menu;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

WindowInput::WindowInput() {
  // SDL counts the starts of a subsystem, so the destructor gives back only a start that
  // succeeded.
  mStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (!mStarted) log(LogLevel::Error, std::string("WindowInput: no events: ") + SDL_GetError());
  // SDL starts with text input on; it belongs to focused text fields only.
  SDL_StopTextInput();
}

WindowInput::~WindowInput() {
  if (mStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void WindowInput::poll(std::vector<InputEvent>& events) {
  if (!mStarted) return;
  followTextFocus();
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (!handleWindowEvent(event))
      translate(event, PointerMap::of(SDL_GetWindowFromID(pointerWindow(event))), events);
}

void WindowInput::translate(const SDL_Event& e, const PointerMap& map,
                            std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL sends further key-down events while a key is held, and these are passed on as well.
      if (const auto key = keyFromSdl(e.key.keysym.sym))
        out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        const Vector2 at =
            map.toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::pointerDown(at)
                                                    : InputEvent::pointerUp(at));
      }
      break;
    case SDL_MOUSEMOTION:
      out.push_back(InputEvent::pointerMove(
          map.toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
      break;
    case SDL_MOUSEWHEEL: {
      // With flipped ("natural") scrolling SDL reports the opposite sign; turning it back gives
      // the engine one direction for both settings.
      const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out.push_back(InputEvent::wheel(
          map.toCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
          {sign * e.wheel.preciseX, sign * e.wheel.preciseY}));
      break;
    }
    case SDL_TEXTINPUT:
      out.push_back(InputEvent::text(e.text.text));
      break;
    default:
      break;
  }
}

// Window events that need no action also return true, which keeps them away from translate().
// Without a current engine the events are still consumed.
bool WindowInput::handleWindowEvent(const SDL_Event& event) {
  Engine* engine = Engine::current();
  if (event.type == SDL_QUIT) {
    if (engine) engine->quit();
    return true;
  }
  if (event.type != SDL_WINDOWEVENT) return false;
  if (engine && event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine->setApplicationPaused(true);
  if (engine && event.window.event == SDL_WINDOWEVENT_RESTORED) engine->setApplicationPaused(false);
  return true;
}

void WindowInput::followTextFocus() {
  Engine* engine = Engine::current();
  Component* focus = engine ? engine->pointer().focus() : nullptr;
  // Acts only when the focus has changed, so the text rectangle is placed once per focus and not
  // moved along with the field afterwards.
  if (Handle<Component>(focus) == mTextFocus) return;
  mTextFocus = focus;
  if (!focus) {
    SDL_StopTextInput();
    return;
  }
  // The input method puts its composition and candidates next to this rectangle.
  const PointerMap map = PointerMap::of(SDL_GetKeyboardFocus());
  const Rect r = focus->node().screenRect();
  // Canvas y points up, so the top edge is y plus height: a field at (100, 200) of size 300 by 50
  // has its top left at (100, 250) and its bottom right at (400, 200). SDL wants the rectangle in
  // window points with y down.
  const Vector2 topLeft = map.toWindow({r.x, r.y + r.height});
  const Vector2 bottomRight = map.toWindow({r.x + r.width, r.y});
  SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
                static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

}  // namespace tl::engine
