// The base of the controls that draw something on their node's rectangle: a colour, a tint that
// interactive controls set to show their state (Selectable.h), and whether the pointer stops at
// them (Pointer.h). Renderers draw with shownColor(), the colour multiplied by the tint.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Pointer.h"

namespace tl::engine {

template <class T>
class ComponentClass;

inline Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Graphic : public Component, public PointerTarget {
 public:
  const Color& color() const { return mColor; }
  void setColor(const Color& color) { mColor = color; }
  const Color& tint() const { return mTint; }
  void setTint(const Color& tint) { mTint = tint; }
  Color shownColor() const { return mColor * mTint; }
  bool raycastTarget() const { return mRaycastTarget; }
  void setRaycastTarget(bool catches) { mRaycastTarget = catches; }

  bool catchesPointer() const override { return mRaycastTarget; }

 protected:
  explicit Graphic(bool raycastTarget) : mRaycastTarget(raycastTarget) {}

  // The serialized fields "color" and "raycastTarget", for the registration of a subclass.
  template <class T>
  static void addGraphicFields(ComponentClass<T>& c) {
    c.field("color", &Graphic::mColor).field("raycastTarget", &Graphic::mRaycastTarget);
  }

  Color mColor{1, 1, 1, 1};
  Color mTint{1, 1, 1, 1};
  bool mRaycastTarget;
};

}  // namespace tl::engine
