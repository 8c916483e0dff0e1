/*
 * Adds the team screens' component classes to the registry by name, each with "BaseWindow" as its
 * registered parent.
 */
#include "ui/team/TeamWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/team/DNAItem.h"
#include "ui/team/DNAUI.h"
#include "ui/team/DNAUnlockUI.h"
#include "ui/team/NpcItem.h"
#include "ui/team/NpcUnLockUI.h"
#include "ui/team/TeamUI.h"

namespace tl {

void registerTeamWindows(engine::ComponentRegistry& registry) {
  registry.add<TeamUI>("TeamUI").inherits("BaseWindow");
  registry.add<NpcItem>("NpcItem").inherits("BaseWindow");
  // In C++ this class and DNAUnlockUI derive from UnlockPanel, but that class is not registered
  // here, so both name "BaseWindow".
  registry.add<NpcUnLockUI>("NpcUnLockUI").inherits("BaseWindow");
  registry.add<DNAUnlockUI>("DNAUnlockUI").inherits("BaseWindow");
  registry.add<DNAUI>("DNAUI").inherits("BaseWindow");
  registry.add<DNAItem>("DNAItem").inherits("BaseWindow");
}

}  // namespace tl
