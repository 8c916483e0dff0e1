// MySpaceIteam: one entry of the personal space's goods list (a plain component on each entry,
// copied from the list's template entry): the goods' quality background and icon, its name and
// the units owned. Its button opens the goods' details, which only explain (no hold button).
//
// Nodes: "Bg", "Bg/It", "Name/Text", "Num/Text", "Button".
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tl {

class Goods;

class MySpaceIteam : public engine::Component {
 public:
  engine::Handle<engine::Image> BgIcon;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> Name;
  engine::Handle<engine::Text> Num;
  engine::Handle<engine::Button> BtnInfo;
  int32_t mItGoods = -1;  // the goods id; -1: none

  void SetMyItGoods(const Goods& it);
  // The entry's button: "GameUI/ItemInfoUI" with the goods.
  void OnClick();
  // Finds the entry's nodes once; the list calls it on its template entry, which is not active
  // in the template, so a node the template lacks shows when the window is made.
  void findNodes();

 protected:
  void onCreate() override { findNodes(); }

 private:
  bool mFound = false;
};

}  // namespace tl
