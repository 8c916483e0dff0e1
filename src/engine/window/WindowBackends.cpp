/*
 * Puts together the renderer, audio and input for drawing in a window or in memory, and registers
 * both combinations as factories under their names, so nothing is opened until a factory is
 * called.
 */
#include "engine/window/WindowBackends.h"

#include "engine/HeadlessBackends.h"
#include "engine/RectLayout.h"
#include "engine/window/MixerAudio.h"
#include "engine/window/WindowInput.h"
#include "engine/window/WindowRenderer.h"

namespace tl::engine {

Backends makeWindowBackends(const std::string& windowTitle) {
  // A braced list runs in order: the renderer starts SDL's video before the input polls it.
  return {WindowRenderer::openWindow(windowTitle), std::make_unique<MixerAudio>(),
          std::make_unique<WindowInput>()};
}

Backends makeOffscreenBackends(int width, int height) {
  return {WindowRenderer::offscreen(width, height), std::make_unique<HeadlessAudio>(),
          std::make_unique<HeadlessInput>()};
}

void registerWindowBackends(const std::string& windowTitle) {
  // The title is captured by value, because the factory may run after the caller's string is gone.
  registerBackends("window", [windowTitle] { return makeWindowBackends(windowTitle); });
  registerBackends("window-offscreen", [] {
    return makeOffscreenBackends(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  });
}

}  // namespace tl::engine
