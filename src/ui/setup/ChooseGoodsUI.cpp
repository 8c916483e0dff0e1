/*
 * Lists the goods of one kind and refills the same entries whenever the list changes. SetList
 * stores the kind and calls RePack, which filters, sorts and hands the goods to the entries. The
 * slot has to be set with SetItId before that, because RePack copies it into each entry it shows.
 */
#include "ui/setup/ChooseGoodsUI.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/menu/MainUI.h"
#include "ui/setup/BackPackItem.h"
#include "ui/setup/SetAttributeUI.h"

namespace tl {

namespace {

SetAttributeUI* openAttributeScreen() {
  BaseUIMgr* ui = BaseUIMgr::Ins();
  return ui ? dynamic_cast<SetAttributeUI*>(ui->getDicWindow(UINames::SetAttribute_UI)) : nullptr;
}

}  // namespace

void ChooseGoodsUI::onCreate() {
  BaseWindow::onCreate();
  mTitle = FindComponent<engine::Text>(*this, "BackGround/Title/Text");
  BtnBack = FindComponent<engine::Button>(*this, "Btn_Back");
  CreatContent = FindNode(*this, "BackPack/View/Content");
  GoosItem = FindComponent<BackPackItem>(*this, "BackPack/View/Content/Iteam");
  NullIteam = FindNode(*this, "NullIteam");
  // The template is entry 0, so a list of one goods needs no copy.
  if (BackPackItem* first = GoosItem.get()) mGoodsList.emplace_back(first);
  if (engine::Button* back = BtnBack.get()) {
    RegistBtn(*back, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      // Read before closing, so that nothing below depends on the window's members afterwards.
      const bool strengthen = myType == StrengthenKind;
      backWindow(true);
      // The strengthen list hid the main menu's currency panel when it opened.
      if (strengthen) {
        if (BaseUIMgr* ui = BaseUIMgr::Ins())
          if (auto* menu = dynamic_cast<MainUI*>(ui->getDicWindow(UINames::Main_UI)))
            menu->OpenMoneyList();
      }
    });
  }
  GoodsId = 20000;
}

void ChooseGoodsUI::SetList(int32_t Type) {
  myType = Type;
  if (engine::Text* title = mTitle.get()) title->setText(Type == BackPackKind ? "背包" : "强化");
  RePack();
}

int32_t ChooseGoodsUI::ShownCount(int32_t kind, const Goods& goods) {
  // Reservations matter to the backpack alone; without an attribute screen nothing is held back
  // and the full count is shown.
  if (kind != BackPackKind) return goods.getNum();
  const SetAttributeUI* screen = openAttributeScreen();
  return screen ? screen->Available(goods) : goods.getNum();
}

void ChooseGoodsUI::RePack() {
  std::vector<Goods*> goods = GlobalData::Ins().GetGoodsSys().GetTypeInGameGoodsList(myType);
  // With 3 units owned and all 3 reserved the count is 0, and the goods leave the list.
  std::erase_if(goods, [this](const Goods* g) { return ShownCount(myType, *g) <= 0; });
  GoodsSystem::SortByBgIcon(goods);
  PackList.clear();
  for (const Goods* g : goods) PackList.push_back(g->mID);
  if (engine::Node* none = NullIteam.get()) none->setActive(goods.empty());

  if (const BackPackItem* templ = GoosItem.get())
    TransformTools::GrowList(mGoodsList, *templ, goods.size(), CreatContent.get());
  for (size_t k = 0; k < mGoodsList.size(); ++k) {
    BackPackItem* entry = mGoodsList[k].get();
    if (!entry) continue;
    // Entries by their place, so the player's pick can be named ("Iteam", "Iteam1", …).
    if (k > 0) entry->node().setName(fmt::format("Iteam{}", k));
    // Surplus entries are hidden and kept for the next fill: with 5 entries and 3 goods, entries 3
    // and 4 are switched off.
    entry->node().setActive(k < goods.size());
    if (k < goods.size()) entry->SetMyItGoods(myType, Itid, *goods[k]);
  }
}

}  // namespace tl
