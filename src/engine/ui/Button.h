// A clickable control (Selectable.h: interactable, tint). A click (Pointer.h) calls its listeners
// (Listeners.h). A button that is not interactable swallows clicks.
// Serialized fields: those of Selectable.
#pragma once

#include <functional>

#include "engine/Pointer.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace tl::engine {

class ComponentRegistry;

class Button : public Selectable, public ClickHandler {
 public:
  void addListener(std::function<void()> listener) { mListeners.add(std::move(listener)); }
  void removeAllListeners() { mListeners.clear(); }
  size_t listenerCount() const { return mListeners.count(); }

  // Runs the listeners when the button runs and is interactable.
  void click();

  void onPointerClick() override { click(); }

  static void registerClass(ComponentRegistry& registry);

 private:
  Listeners<> mListeners;
};

}  // namespace tl::engine
