// Registers the window and list-item classes of the start-up screens (privacy, reading texts,
// loading, age notice), the main menu, settings and gift codes with the engine's registry, so their
// templates can name them.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerMenuWindows(engine::ComponentRegistry& registry);

}  // namespace tl
