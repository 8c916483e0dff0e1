// Building the game on an engine, as taleloom, the text front, the content checker and the tests
// start it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tl::engine {
class Engine;
class Node;
}  // namespace tl::engine

namespace tl {

// The template of the application root: the application manager and the window layers.
inline constexpr std::string_view AppRootTemplate = "Prefab/AppRoot";

// How the lower layers find the window manager, the sound manager and the web services.
void installPorts();

// The game is handed to the next application object made (AppGame::SetMaker with GameStart).
void installGame();

// The game on an engine: the process-wide state reset, the ports installed, every component
// class registered, the game handed to the next application object and the application root made
// (which reads the tables at its creation). Answers the root, or none when the resources hold no
// such template.
engine::Node* buildGame(engine::Engine& engine);

// Plays the game on the engine: `play` builds it and runs its frames, answering the exit status.
// An error escaping play (from the renderer, the terminal view, an input backend or the engine;
// the game's own hooks are guarded and log theirs) ends the game the normal way instead of the
// process: it is logged and kept in failure, the quit hooks run (the quit save, which the
// application manager refuses by itself while the game data is not read whole) unless the error
// broke off a fixed step, whose game logic may be half done, and the answer is 1. The caller then
// lets the engine go, which gives the terminal back.
int playToTheEnd(engine::Engine& engine, const std::function<int()>& play, std::string& failure);

}  // namespace tl
