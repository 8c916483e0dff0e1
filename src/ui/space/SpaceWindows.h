// The personal space's classes: the space with its goods entries, and gem composing.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerSpaceWindows(engine::ComponentRegistry& registry);

}  // namespace tl
