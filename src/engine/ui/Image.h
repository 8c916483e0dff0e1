// A picture on its node's rectangle, named by a sprite reference: "dir/name" for a single sprite,
// or "dir/atlas|name" for a sprite of an atlas (Images.h). The renderer resolves the reference;
// the image only keeps it. Whether it shows is the component's enabled flag. By default the
// pointer stops at an image.
// Serialized fields: "sprite", "color", "raycastTarget".
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace tl::engine {

class ComponentRegistry;

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  const std::string& sprite() const { return mSprite; }
  void setSprite(std::string reference) { mSprite = std::move(reference); }

  static void registerClass(ComponentRegistry& registry);

 private:
  std::string mSprite;
};

}  // namespace tl::engine
