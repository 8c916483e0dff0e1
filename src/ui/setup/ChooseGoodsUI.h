// ChooseGoodsUI: the goods chooser ("ChooseGoodsUI/ChooseGoodsUI", middle layer). As the backpack
// (kind 1) it lists the account goods that can be taken into a world, for a slot of the attribute
// screen, counting only the units the screen has not reserved already; as the strengthen list
// (kind 2) it lists the goods that can be used on a hero. An entry opens UseItemUI, which shows
// the goods and confirms.
//
// Nodes: "BackGround/Title/Text", "Btn_Back", "BackPack/View/Content" and in it the entry template
// "Iteam" (a BackPackItem), "NullIteam" (shown when the list is empty).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class BackPackItem;
class Goods;

class ChooseGoodsUI : public BaseWindow {
 public:
  static constexpr int32_t BackPackKind = 1;
  static constexpr int32_t StrengthenKind = 2;

  engine::Handle<engine::Text> mTitle;
  engine::Handle<engine::Button> BtnBack;
  engine::Handle<BackPackItem> GoosItem;  // the entry template, also the first entry
  engine::Handle<engine::Node> CreatContent;
  int32_t Itid = 0;  // the attribute screen's slot being filled, 1–4
  int32_t GoodsId = 0;
  int32_t myType = 0;                                    // the list kind
  std::vector<engine::Handle<BackPackItem>> mGoodsList;  // the entries; the first is the template
  std::vector<int32_t> PackList;                         // the goods listed, by id
  engine::Handle<engine::Node> NullIteam;

  // The kind, its title ("背包" or "强化") and the list.
  void SetList(int32_t Type);
  // Fills the list again: the goods of the kind, highest "bgicon" first.
  void RePack();
  void SetItId(int32_t id) { Itid = id; }
  // The units of the goods the list offers: for the backpack, those the attribute screen has not
  // reserved.
  static int32_t ShownCount(int32_t kind, const Goods& goods);

 protected:
  void onCreate() override;
};

}  // namespace tl
