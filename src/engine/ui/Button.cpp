#include "engine/ui/Button.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Guard.h"
#include "engine/Node.h"

namespace tl::engine {

void Button::click() {
  if (!isActiveAndEnabled() || !mInteractable) return;
  const auto listeners = mListeners;
  for (size_t i = 0; i < listeners.size(); ++i) {
    runGuarded(listeners[i], [&] {
      return "click listener " + std::to_string(i) + " of Button on \"" + node().path() + "\"";
    });
  }
}

void Button::registerClass(ComponentRegistry& registry) {
  registry.add<Button>("Button").field("interactable", &Button::mInteractable);
}

}  // namespace tl::engine
