/*
 * Ties each class of the run's screens to the string by which templates name it. The strings have
 * to match those in the templates, whatever the C++ class is called.
 */
#include "ui/run/RunWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/run/BonusItemUI.h"
#include "ui/run/EndItemChangeUI.h"
#include "ui/run/EndUI.h"
#include "ui/run/GameUI.h"
#include "ui/run/GetItemUI.h"
#include "ui/run/ItemInfoUI.h"
#include "ui/run/ReBackUI.h"
#include "ui/run/TxtGameUI.h"

namespace tl {

void registerRunWindows(engine::ComponentRegistry& registry) {
  registry.add<GameUI>("GameUI").inherits("BaseWindow");
  registry.add<ItemInfoUI>("ItemInfoUI").inherits("BaseWindow");
  registry.add<BonusItemUI>("BonusItemUI").inherits("BaseWindow");
  registry.add<GetItemUI>("GetItemUI").inherits("BaseWindow");
  // The one entry without a base class name; the others are declared as kinds of BaseWindow.
  registry.add<GetItemInfo>("GetItemInfo");
  registry.add<ReBackUI>("ReBackUI").inherits("BaseWindow");
  registry.add<EndUI>("EndUI").inherits("BaseWindow");
  registry.add<EndItemChangeUI>("EndItemChangeUI").inherits("BaseWindow");
  registry.add<TxtGameUI>("TxtGameUI").inherits("BaseWindow");
}

}  // namespace tl
