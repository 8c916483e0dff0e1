// The engine's UI controls (Text, Image, Button). The engine registers them with its component
// registry when it starts.
#pragma once

namespace tl::engine {

class ComponentRegistry;

void registerUiControls(ComponentRegistry& registry);

}  // namespace tl::engine
