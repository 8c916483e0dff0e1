// Building the game on an engine, as taleloom, the text front, the content checker and the tests
// start it.
#pragma once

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

}  // namespace tl
