/*
 * Gathers the registration of the UI component classes in one call. Three classes are registered
 * right here, the shared widgets through their own registerClass, and the windows through one
 * function for each group of screens.
 */
#include "ui/UiClasses.h"

#include "engine/ComponentRegistry.h"
#include "ui/AdsorbScrollPanel.h"
#include "ui/BaseWindow.h"
#include "ui/LanguageTrans.h"
#include "ui/MyDebug.h"
#include "ui/OutlineText.h"
#include "ui/Tab.h"
#include "ui/TextSpacing.h"
#include "ui/UIMgr.h"
#include "ui/achieve/AchieveWindows.h"
#include "ui/menu/MenuWindows.h"
#include "ui/platform/PlatformWindows.h"
#include "ui/rank/RankWindows.h"
#include "ui/run/RunWindows.h"
#include "ui/setup/SetupWindows.h"
#include "ui/shop/ShopWindows.h"
#include "ui/space/SpaceWindows.h"
#include "ui/team/TeamWindows.h"

namespace tl {

void registerUiClasses(engine::ComponentRegistry& registry) {
  // The string is the name a template uses for the class or field, so renaming the C++ member must
  // leave the string as it is.
  registry.add<BaseWindow>("BaseWindow").field("mBlock3DTouch", &BaseWindow::mBlock3DTouch);
  registry.add<UIMgr>("UIMgr");
  registry.add<LanguageTrans>("LanguageTrans")
      .field("mLanPage", &LanguageTrans::mLanPage)
      .field("mID", &LanguageTrans::mID);
  // These classes list their own fields, as Tab does for its two parents and three lists.
  MyDebug::registerClass(registry);
  LogHelper::registerClass(registry);
  Tab::registerClass(registry);
  AdsorbScrollPanel::registerClass(registry);
  TextSpacing::registerClass(registry);
  OutlineText::registerClass(registry);
  registerMenuWindows(registry);
  registerAchieveWindows(registry);
  registerSetupWindows(registry);
  registerRunWindows(registry);
  registerTeamWindows(registry);
  registerSpaceWindows(registry);
  registerShopWindows(registry);
  registerPlatformWindows(registry);
  registerRankWindows(registry);
}

}  // namespace tl
