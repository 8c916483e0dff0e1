// Clips everything below its node to the node's rectangle: renderers draw only what lies inside
// it, and the pointer reaches nothing below it outside it (Pointer.h). A scroll view's viewport
// carries one. It draws nothing itself.
// Serialized fields: none.
#pragma once

#include "engine/Component.h"
#include "engine/Pointer.h"

namespace tl::engine {

class ComponentRegistry;

class Mask : public Component, public ChildClipper {
 public:
  bool clipsChildren() const override { return true; }

  static void registerClass(ComponentRegistry& registry);
};

}  // namespace tl::engine
