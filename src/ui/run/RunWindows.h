// Registers the window and list-item classes of the run on screen (in-run screen, item and buff
// details, in-run shop, rescue offer, end screen, text-run test screen) with the engine's registry,
// so their templates can name them.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerRunWindows(engine::ComponentRegistry& registry);

}  // namespace tl
