/*
 * Adds the set-up classes to the component registry under the names that templates use, so a name
 * changed here must change in the templates too.
 */
#include "ui/setup/SetupWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/setup/BackPackItem.h"
#include "ui/setup/ChangePUI.h"
#include "ui/setup/ChooseGoodsUI.h"
#include "ui/setup/ChooseWorldUI.h"
#include "ui/setup/HeroChangeItem.h"
#include "ui/setup/SetAttributeUI.h"
#include "ui/setup/UseItemUI.h"
#include "ui/setup/WorldItem.h"

namespace tl {

void registerSetupWindows(engine::ComponentRegistry& registry) {
  registry.add<ChooseWorldUI>("ChooseWorldUI").inherits("BaseWindow");
  registry.add<WorldItem>("WorldItem").inherits("BaseWindow");
  // CanAd is exposed as a field so that the template sets how many adverts are allowed; the class
  // default is 1.
  registry.add<SetAttributeUI>("SetAttributeUI")
      .inherits("BaseWindow")
      .field("CanAd", &SetAttributeUI::CanAd);
  registry.add<ChooseGoodsUI>("ChooseGoodsUI").inherits("BaseWindow");
  // No BaseWindow parent: this one is a list entry component, not a window.
  registry.add<BackPackItem>("BackPackItem");
  registry.add<UseItemUI>("UseItemUI").inherits("BaseWindow");
  registry.add<ChangePUI>("ChangePUI").inherits("BaseWindow");
  registry.add<HeroChangeItem>("HeroChangeItem").inherits("BaseWindow");
}

}  // namespace tl
