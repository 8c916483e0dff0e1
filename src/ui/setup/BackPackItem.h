// BackPackItem: one entry of the goods chooser (a plain component on each entry, copied from the
// chooser's template entry): the goods' quality background and icon, name and count. Its button
// opens UseItemUI for the goods, with the list kind and the attribute screen's slot.
//
// Nodes: "Bg", "Bg/It", "Name/Text", "Num/Text", "Button".
#pragma once

#include <cstdint>

#include "ui/setup/GoodsEntry.h"

namespace tl {

class Goods;

class BackPackItem : public GoodsEntry {
 public:
  int32_t IdType = 0;   // the list kind
  int32_t IteamId = 0;  // the attribute screen's slot

  // Shows goods it for list kind id and slot itid.
  void SetMyItGoods(int32_t id, int32_t itid, const Goods& it);
  // The entry's button: the goods' confirm window.
  void OnClick() override;
};

}  // namespace tl
