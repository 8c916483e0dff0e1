// The base of the controls that draw something on their node's rectangle: a colour, and whether
// the pointer stops at them (Pointer.h).
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Pointer.h"

namespace tl::engine {

template <class T>
class ComponentClass;

class Graphic : public Component, public PointerTarget {
 public:
  const Color& color() const { return mColor; }
  void setColor(const Color& color) { mColor = color; }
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
  bool mRaycastTarget;
};

}  // namespace tl::engine
