// The window front end (engine/window: SDL2 with its image, font and audio libraries) is a module
// of its own, taleloom-window.so, loaded only when a window front end is chosen, so a headless or
// terminal start loads none of those libraries. The module holds the front end's code alone and
// takes the engine from the program that loads it, which exports the engine's symbols for it.
#pragma once

#include <filesystem>
#include <string>

namespace tl::engine {

// The function the module exports, as C: void(const char* windowTitle); it registers the front
// ends "window" and "window-offscreen" (window/WindowBackends.h).
inline constexpr const char* kWindowModuleEntry = "tl_register_window_backends";

// Loads the module file and registers its front ends; the module stays loaded to the end of the
// process. Empty when it did, else why not: the file is missing, is not a module this program can
// load (the loader's reason), or lacks the entry.
std::string loadWindowModule(const std::filesystem::path& file, const std::string& windowTitle);

}  // namespace tl::engine
