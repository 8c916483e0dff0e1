/*
 * Keeps the interactable flag and two pointer flags, and derives the state from them on demand
 * instead of storing it. Whatever changes a flag must call showState afterwards, which turns the
 * state into a tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/Node.h"

namespace tl::engine {

void readField(const nlohmann::json& value, Transition& out, const FieldContext&) {
  static constexpr std::array<std::string_view, 2> kNames = {"None", "ColorTint"};
  readEnumByName(value, out, kNames);
}

void Selectable::setInteractable(bool interactable) {
  mInteractable = interactable;
  showState();
}

// The order decides: disabled beats the pointer flags. A press dragged off the control shows
// Normal, and Pressed again on return, because mPointerDown lasts until the pointer goes up.
SelectionState Selectable::state() const {
  if (!mInteractable) return SelectionState::Disabled;
  if (mPointerDown && mPointerInside) return SelectionState::Pressed;
  if (mPointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* set = mTargetGraphic.get()) return set;
  return node().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  // The old target, which may be the fallback from the node, goes back to white first; otherwise
  // it would keep its last tint.
  if (Graphic* old = targetGraphic()) old->setTint({1, 1, 1, 1});
  mTargetGraphic = graphic;
  showState();
}

void Selectable::onPointerDown(Vector2) {
  mPointerDown = true;
  showState();
}

void Selectable::onPointerUp(Vector2) {
  mPointerDown = false;
  showState();
}

void Selectable::onPointerEnter() {
  mPointerInside = true;
  showState();
}

void Selectable::onPointerExit() {
  mPointerInside = false;
  showState();
}

void Selectable::onEnable() {
  showState();
}

void Selectable::onDisable() {
  // Forgets the pointer, so a control enabled again does not start out pressed or highlighted.
  mPointerDown = mPointerInside = false;
  showState();
}

void Selectable::showState() {
  Graphic* graphic = targetGraphic();
  if (!graphic || mTransition != Transition::ColorTint) return;
  if (!isActiveAndEnabled()) return graphic->setTint(mNormalColor);
  switch (state()) {
    case SelectionState::Normal:
      return graphic->setTint(mNormalColor);
    case SelectionState::Highlighted:
      return graphic->setTint(mHighlightedColor);
    case SelectionState::Pressed:
      return graphic->setTint(mPressedColor);
    case SelectionState::Disabled:
      return graphic->setTint(mDisabledColor);
  }
}

}  // namespace tl::engine
