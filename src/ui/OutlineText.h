// OutlineText: a text with an outline. When created it switches on the engine's outline effect
// of its node's text (its colour and distance are the text's own, "outlineColor" and
// "outlineDistance").
#pragma once

#include "engine/Component.h"

namespace tl {

namespace engine {
class ComponentRegistry;
}

class OutlineText : public engine::Component {
 public:
  static void registerClass(engine::ComponentRegistry& registry);

 protected:
  void onCreate() override;
};

}  // namespace tl
