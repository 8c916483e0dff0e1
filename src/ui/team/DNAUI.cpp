/*
 * Matches the entries under the template's list with a hero's genes. findNodes collects the
 * entries once, in child order; Show walks them and mDNAGoodsList side by side, lets each DNAItem
 * draw its gene and decides which may be clicked.
 */
#include "ui/team/DNAUI.h"

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/team/TeamUI.h"

namespace tl {

void DNAUI::findNodes() {
  if (mFound) return;
  mFound = true;
  mClose = FindComponent<engine::Button>(*this, "Close");
  if (engine::Node* list = FindNode(*this, "List")) {
    for (size_t i = 0; i < list->childCount(); ++i)
      if (DNAItem* item = list->child(i)->getComponent<DNAItem>()) mDNAItems.emplace_back(item);
  }
  if (engine::Button* close = mClose.get()) {
    RegistBtn(*close, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      if (BaseUIMgr* ui = BaseUIMgr::Ins())
        if (auto* team = dynamic_cast<TeamUI*>(ui->getDicWindow(UINames::Team_UI)))
          team->Show(false);
      backWindow(true);
    });
  }
}

void DNAUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

void DNAUI::Show(HeroData& data) {
  findNodes();
  mData = data.mID;
  GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
  auto gene = data.mDNAGoodsList.begin();
  bool firstLocked = true;
  for (const auto& handle : mDNAItems) {
    DNAItem* item = handle.get();
    if (!item) continue;
    Goods* saved = gene != data.mDNAGoodsList.end() ? goods.FindSaveGoods(gene->first) : nullptr;
    // The template's entries beyond the hero's genes stay hidden.
    item->node().setActive(saved != nullptr);
    if (!saved) {
      // A gene without a saved record still uses up its entry; the check keeps the iterator from
      // passing the end.
      if (gene != data.mDNAGoodsList.end()) ++gene;
      continue;
    }
    const bool unlocked = gene->second;
    // With genes unlocked, locked, locked and five entries, the first two open the unlock window,
    // the third does not, and the last two are hidden.
    item->Show(*saved, unlocked, data, unlocked || firstLocked);
    if (!unlocked) firstLocked = false;
    ++gene;
  }
}

}  // namespace tl
