/*
 * Registers the exchange shop's classes by name with the component registry; all but
 * BuyScrollIdxItem inherit from BaseWindow, and ShopType also exposes mType as a field.
 */
#include "ui/shop/ShopWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/shop/BuyItemUI.h"
#include "ui/shop/GodSpaceUI.h"
#include "ui/shop/ShopItem.h"

namespace tl {

void registerShopWindows(engine::ComponentRegistry& registry) {
  registry.add<GodSpaceUI>("GodSpaceUI").inherits("BaseWindow");
  registry.add<ShopType>("ShopType").inherits("BaseWindow").field("mType", &ShopType::mType);
  registry.add<ShopItem>("ShopItem").inherits("BaseWindow");
  registry.add<BuyItemUI>("BuyItemUI").inherits("BaseWindow");
  registry.add<BuyScrollIdxItem>("BuyScrollIdxItem");
}

}  // namespace tl
