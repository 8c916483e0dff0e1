// MySpaceIteam: one entry of the personal space's goods list (a plain component on each entry,
// copied from the list's template entry): the goods' quality background and icon, its name and
// the units owned. Its button opens the goods' details, which only explain (no hold button).
//
// Nodes: "Bg", "Bg/It", "Name/Text", "Num/Text", "Button".
#pragma once

#include "ui/setup/GoodsEntry.h"

namespace tl {

class Goods;

class MySpaceIteam : public GoodsEntry {
 public:
  void SetMyItGoods(const Goods& it);
  // The entry's button: "GameUI/ItemInfoUI" with the goods.
  void OnClick() override;
};

}  // namespace tl
