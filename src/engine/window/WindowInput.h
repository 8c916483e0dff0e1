// The input of the window front end: SDL's keyboard, mouse, wheel and text-input events turned
// into the engine's InputEvents, pointer positions mapped from the window onto the canvas through
// the canvas scaler. Closing the window asks the engine to quit; minimising it pauses the
// application until it comes back. While a text field has the keyboard focus, SDL's text input
// is on (placed at the field, so an input method can compose Chinese there); otherwise it is off.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/Backends.h"
#include "engine/Object.h"
#include "engine/ui/CanvasScaler.h"

namespace tl::engine {

class Component;

// Where a point of the window lands on the canvas. SDL reports the pointer in window points and
// draws in pixels, which differ on dense screens.
struct PointerMap {
  CanvasScaler mScaler{1920, 1080};
  Vector2 mPixelsPerPoint{1, 1};

  // The map of a window as it is now (a window of canvas size when there is none).
  static PointerMap of(SDL_Window* window);
  Vector2 toCanvas(float x, float y) const;
  Vector2 toWindow(Vector2 canvasPoint) const;
};

// The engine's key for an SDL key, or nothing for keys the engine does not know.
std::optional<Key> keyFromSdl(SDL_Keycode key);

class WindowInput : public InputBackend {
 public:
  WindowInput();
  ~WindowInput() override;
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  void poll(std::vector<InputEvent>& events) override;
  // Appends what one SDL event means to the engine (often nothing). Only the left button works
  // the pointer; the wheel acts where the pointer is.
  void translate(const SDL_Event& event, const PointerMap& map, std::vector<InputEvent>& out);

 private:
  // Handles the window's own events (closing, minimising); true when it was one.
  bool handleWindowEvent(const SDL_Event& event);
  // Text input on exactly while a text handler has the focus.
  void followTextFocus();

  bool mStarted = false;
  Handle<Component> mTextFocus;
};

}  // namespace tl::engine
