// GoodsEntry: one entry of a goods list copied from the list's template entry (a plain component
// on each entry): the goods' quality background and icon, its name and a count, and a button. The
// goods chooser's BackPackItem and the personal space's MySpaceIteam are such entries; they
// differ in the count they show and in what their button opens.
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

class GoodsEntry : public engine::Component {
 public:
  engine::Handle<engine::Image> BgIcon;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> Name;
  engine::Handle<engine::Text> Num;
  engine::Handle<engine::Button> BtnInfo;
  int32_t mItGoods = -1;  // the goods id; -1: none

  // Finds the entry's nodes once and binds the button to OnClick. A list calls it on its template
  // entry, which is not active in the template, so a node the template lacks shows when the
  // window is made.
  void findNodes();
  // The entry's button.
  virtual void OnClick() = 0;

 protected:
  void onCreate() override { findNodes(); }
  // Remembers the goods and shows its pictures, its name and count.
  void ShowGoods(const Goods& goods, int32_t count);

 private:
  bool mFound = false;
};

}  // namespace tl
