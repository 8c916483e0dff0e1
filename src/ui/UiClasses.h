// Registers the window manager's component classes with the engine's registry, so templates can
// name them.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}  // namespace tl::engine

namespace tl {

void registerUiClasses(engine::ComponentRegistry& registry);

}  // namespace tl
