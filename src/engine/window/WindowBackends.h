// The window front end (SDL2): its renderer, audio and input as one set of backends, known to
// makeBackends by name once registered:
//   "window"            a resizable window with SDL2_mixer audio and the window's input;
//   "window-offscreen"  the same drawing into a 1920 × 1080 picture in memory, for saving frames
//                       without a display (WindowRenderer::saveFrame), with the headless front
//                       end's silent audio and injected input.
#pragma once

#include <string>

#include "engine/Backends.h"

namespace tl::engine {

Backends makeWindowBackends(const std::string& windowTitle);
// Off-screen drawing at a size in pixels.
Backends makeOffscreenBackends(int width, int height);

// Registers "window" (its window titled windowTitle) and "window-offscreen".
void registerWindowBackends(const std::string& windowTitle = "");

}  // namespace tl::engine
