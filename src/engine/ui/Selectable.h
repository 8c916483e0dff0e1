// The base of the controls a player works (button, toggle, input field, slider): whether it is
// interactable, and a colour tint on its target graphic that shows its state. It catches the
// pointer over its own rectangle, with or without a graphic.
//
// State: disabled when not interactable; otherwise pressed while the pointer that went down on it
// is held over it, highlighted while the pointer is over it, else normal. With the ColorTint
// transition the state's colour becomes the target graphic's tint (Graphic.h) at once; the target
// is the one set, else the first Graphic on the control's node. A control that stops running goes
// back to the normal colour.
// Serialized fields: "interactable", "transition" ("None", "ColorTint"), "targetGraphic" (a node
// path), "normalColor", "highlightedColor", "pressedColor", "disabledColor".
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/Graphic.h"

namespace tl::engine {

template <class T>
class ComponentClass;

enum class Transition { None, ColorTint };
void readField(const nlohmann::json& value, Transition& out, const FieldContext& context);

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerTarget,
                   public PressHandler,
                   public HoverHandler {
 public:
  bool interactable() const { return mInteractable; }
  void setInteractable(bool interactable);
  SelectionState state() const;
  // The graphic the tint goes to, or null.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);

  bool catchesPointer() const override { return true; }
  void onPointerDown(Vector2 point) override;
  void onPointerUp(Vector2 point) override;
  void onPointerEnter() override;
  void onPointerExit() override;

  Transition mTransition = Transition::ColorTint;
  Color mNormalColor{1, 1, 1, 1};
  Color mHighlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color mPressedColor{0.78f, 0.78f, 0.78f, 1};
  Color mDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

 protected:
  // Shows the state (subclasses that override must call these).
  void onEnable() override;
  void onDisable() override;

  template <class T>
  static void addSelectableFields(ComponentClass<T>& c) {
    c.field("interactable", &Selectable::mInteractable)
        .field("transition", &Selectable::mTransition)
        .field("targetGraphic", &Selectable::mTargetGraphic)
        .field("normalColor", &Selectable::mNormalColor)
        .field("highlightedColor", &Selectable::mHighlightedColor)
        .field("pressedColor", &Selectable::mPressedColor)
        .field("disabledColor", &Selectable::mDisabledColor);
  }

  bool mInteractable = true;

 private:
  void showState();

  Handle<Graphic> mTargetGraphic;
  bool mPointerDown = false;
  bool mPointerInside = false;
};

}  // namespace tl::engine
