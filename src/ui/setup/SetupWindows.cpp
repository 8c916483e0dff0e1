#include "ui/setup/SetupWindows.h"

#include "engine/ComponentRegistry.h"

namespace tl {

void registerSetupWindows(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace tl
