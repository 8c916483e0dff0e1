// The engine's UI controls, registered with the engine's component registry when it starts under
// the names templates use: "Text", "Image", "Mask", "Button", "Toggle", "ToggleGroup",
// "InputField", "Slider", "ScrollView", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "ContentSizeFitter" and "LayoutElement". Each control's header lists its serialized fields.
#pragma once

namespace tl::engine {

class ComponentRegistry;

void registerUiControls(ComponentRegistry& registry);

}  // namespace tl::engine
