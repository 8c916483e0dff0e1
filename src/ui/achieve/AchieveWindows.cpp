/*
 * Registers the classes of the achievement screens under the names given here, the two windows
 * with "BaseWindow" as their parent and the tab and row without one.
 */
#include "ui/achieve/AchieveWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/achieve/AchWorldBtn.h"
#include "ui/achieve/AchieveUnlockUI.h"
#include "ui/achieve/AchievementItem.h"
#include "ui/achieve/AchievementUI.h"

namespace tl {

void registerAchieveWindows(engine::ComponentRegistry& registry) {
  registry.add<AchievementUI>("AchievementUI").inherits("BaseWindow");
  registry.add<AchWorldBtn>("AchWorldBtn");
  registry.add<AchievementItem>("AchievementItem");
  registry.add<AchieveUnlockUI>("AchieveUnlockUI").inherits("BaseWindow");
}

}  // namespace tl
