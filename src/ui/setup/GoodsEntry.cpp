/*
 * Binds one goods entry to its nodes and fills it; showing goods looks the nodes up first, so an
 * entry can be filled before its onCreate has run.
 */
#include "ui/setup/GoodsEntry.h"

#include <fmt/format.h>

#include "data/Goods.h"
#include "ui/NodeLookup.h"
#include "ui/setup/SetupPictures.h"

namespace tl {

void GoodsEntry::findNodes() {
  // Without this guard a second call would add another listener, and one click would run OnClick
  // twice.
  if (mFound) return;
  mFound = true;
  BgIcon = FindComponent<engine::Image>(*this, "Bg");
  Icon = FindComponent<engine::Image>(*this, "Bg/It");
  Name = FindComponent<engine::Text>(*this, "Name/Text");
  Num = FindComponent<engine::Text>(*this, "Num/Text");
  BtnInfo = FindComponent<engine::Button>(*this, "Button");
  // The listener holds a handle, not this, so a click that arrives after the entry is gone does
  // nothing.
  const engine::Handle<GoodsEntry> self(this);
  if (engine::Button* button = BtnInfo.get()) {
    button->addListener([self] {
      if (GoodsEntry* entry = self.get()) entry->OnClick();
    });
  }
}

void GoodsEntry::ShowGoods(const Goods& goods, int32_t count) {
  findNodes();
  mItGoods = goods.mID;
  ShowGoodsPictures(goods, BgIcon.get(), Icon.get());
  if (engine::Text* name = Name.get()) name->setText(goods.getName());
  if (engine::Text* num = Num.get()) num->setText(fmt::format("{}", count));
}

}  // namespace tl
