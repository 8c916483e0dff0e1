// Registers the application core's component classes with the engine's registry, so templates
// can name them.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerAppClasses(engine::ComponentRegistry& registry);

}  // namespace tl
