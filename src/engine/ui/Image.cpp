#include "engine/ui/Image.h"

#include "engine/ComponentRegistry.h"

namespace tl::engine {

void Image::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<Image>("Image");
  addGraphicFields(c);
  c.field("sprite", &Image::mSprite);
}

}  // namespace tl::engine
