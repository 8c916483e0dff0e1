// Registers the window and list-item classes of the run set-up screens (world chooser and its world
// items, hero picker, attribute screen, goods chooser) with the engine's registry, so their
// templates can name them.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerSetupWindows(engine::ComponentRegistry& registry);

}  // namespace tl
