/*
 * Gathers the registration of the UI controls into one call, in which each class adds its own name
 * and fields to the registry.
 */
#include "engine/ui/UiControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tl::engine {

// A new control needs its header included above and its registerClass call here; without the call,
// this function leaves it unknown to the registry.
void registerUiControls(ComponentRegistry& registry) {
  Text::registerClass(registry);
  Image::registerClass(registry);
  Button::registerClass(registry);
  Mask::registerClass(registry);
  Toggle::registerClass(registry);
  ToggleGroup::registerClass(registry);
  InputField::registerClass(registry);
  Slider::registerClass(registry);
  ScrollView::registerClass(registry);
  HorizontalLayoutGroup::registerClass(registry);
  VerticalLayoutGroup::registerClass(registry);
  ContentSizeFitter::registerClass(registry);
  LayoutElement::registerClass(registry);
}

}  // namespace tl::engine
