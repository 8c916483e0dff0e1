// A clickable control. It catches the pointer over its own rectangle (with or without an image),
// and a click (Pointer.h) calls its listeners in the order they were added, each guarded: one that
// throws is logged and the next one runs. A button that is not interactable swallows clicks.
// Serialized fields: "interactable".
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Pointer.h"

namespace tl::engine {

class ComponentRegistry;

class Button : public Component, public PointerTarget, public ClickHandler {
 public:
  bool interactable() const { return mInteractable; }
  void setInteractable(bool interactable) { mInteractable = interactable; }

  void addListener(std::function<void()> listener) { mListeners.push_back(std::move(listener)); }
  void removeAllListeners() { mListeners.clear(); }
  size_t listenerCount() const { return mListeners.size(); }

  // Runs the listeners when the button runs and is interactable. Listeners added or removed by a
  // listener take effect from the next click.
  void click();

  bool catchesPointer() const override { return true; }
  void onPointerClick() override { click(); }

  static void registerClass(ComponentRegistry& registry);

 private:
  bool mInteractable = true;
  std::vector<std::function<void()>> mListeners;
};

}  // namespace tl::engine
