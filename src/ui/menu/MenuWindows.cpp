#include "ui/menu/MenuWindows.h"

#include "engine/ComponentRegistry.h"

namespace tl {

void registerMenuWindows(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace tl
