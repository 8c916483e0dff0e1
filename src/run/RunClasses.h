// Registers the run's classes made by name (the dialog event) with ReflexTools; called at
// start-up before the tables and the event registry are read.
#pragma once

namespace tl {

namespace engine {
class ComponentRegistry;
}

void registerRunClasses();
// The run's scene components (the director), for templates.
void registerRunComponents(engine::ComponentRegistry& registry);

}  // namespace tl
