/*
 * Lets a click through to the listeners only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"

namespace tl::engine {

void Button::click() {
  if (isActiveAndEnabled() && mInteractable) mListeners.call(*this, "click");
}

void Button::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<Button>("Button");
  addSelectableFields(c);
}

}  // namespace tl::engine
