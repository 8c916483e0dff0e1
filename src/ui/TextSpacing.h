// TextSpacing: the letter-spacing effect on its node's text. While it is enabled, character n of
// each line (counting from 0) is drawn n × spacing units further right, and the text measures and
// wraps with that room; a one-character text is left alone.
// Serialized field: "spacing".
#pragma once

#include "engine/Component.h"

namespace tl {

namespace engine {
class ComponentRegistry;
}

class TextSpacing : public engine::Component {
 public:
  float spacing = 0;  // extra room between letters, in canvas units

  static void registerClass(engine::ComponentRegistry& registry);

 protected:
  void onEnable() override;
  // Takes up a spacing changed since, before the frame's layout is rebuilt.
  void lateUpdate() override;
  void onDisable() override;

 private:
  void apply(float value) const;
};

}  // namespace tl
