// The engine's UI controls. The engine registers them with its component registry when it
// starts, under the names templates use: "Text", "Image", "Button", "Toggle", "ToggleGroup",
// "Mask" and the others each control's header lists.
#pragma once

namespace tl::engine {

class ComponentRegistry;

void registerUiControls(ComponentRegistry& registry);

}  // namespace tl::engine
