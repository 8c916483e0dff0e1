/*
 * Registers the personal space's classes by name with the component registry; the two windows
 * inherit from BaseWindow, the goods entry does not.
 */
#include "ui/space/SpaceWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/space/ComposeUI.h"
#include "ui/space/MySpaceIteam.h"
#include "ui/space/MySpaceUI.h"

namespace tl {

void registerSpaceWindows(engine::ComponentRegistry& registry) {
  registry.add<MySpaceUI>("MySpaceUI").inherits("BaseWindow");
  registry.add<MySpaceIteam>("MySpaceIteam");
  registry.add<ComposeUI>("ComposeUI").inherits("BaseWindow");
}

}  // namespace tl
