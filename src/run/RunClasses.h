// Registers the run's scene components (the director) with the engine's registry, so templates
// (the run scene "Prefab/GameRoot/TxtRoot") can name them.
#pragma once

namespace tl {

namespace engine {
class ComponentRegistry;
}

void registerRunComponents(engine::ComponentRegistry& registry);

}  // namespace tl
