// Registers the window manager's component classes with the engine's registry, so templates can
// name them.
#pragma once

#include <string_view>

namespace tl::engine {
class ComponentRegistry;
class Engine;
class Node;
}  // namespace tl::engine

namespace tl {

// The template of the application root: the application manager and the window layers.
inline constexpr std::string_view AppRootTemplate = "Prefab/AppRoot";

void registerUiClasses(engine::ComponentRegistry& registry);

// The game on an engine as taleloom starts it: the process-wide state reset, every class
// registered and the application root made (it reads the tables at its creation). Answers the
// root, or none when the resources hold no such template.
engine::Node* buildGame(engine::Engine& engine);

}  // namespace tl
