/*
 * Builds the hero list from one hidden template and fills it again on demand. The first Show
 * clones an entry per hero; later calls, Refresh included, only rewrite those entries from the
 * current hero data.
 */
#include "ui/team/TeamUI.h"

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/menu/MainUI.h"

namespace tl {

namespace {

MainUI* mainMenu() {
  BaseUIMgr* ui = BaseUIMgr::Ins();
  return ui ? dynamic_cast<MainUI*>(ui->getDicWindow(UINames::Main_UI)) : nullptr;
}

}  // namespace

void TeamUI::findNodes() {
  if (mFound) return;
  mFound = true;
  // Behind the mFound guard, so the currency panel is opened once for this window and not again by
  // each Refresh.
  if (MainUI* menu = mainMenu()) menu->OpenMoneyList();
  mItem = FindComponent<NpcItem>(*this, "Scroll View/Viewport/Content/NpcItem");
  mNullItem = FindNode(*this, "Scroll View/Viewport/Content/Null");
  mClose = FindComponent<engine::Button>(*this, "Btn_Back");
  if (NpcItem* templ = mItem.get()) {
    templ->findNodes();
    // Only the clones are meant to be seen; Show switches each one on as it fills it.
    templ->node().setActive(false);
  }
  if (engine::Button* back = mClose.get()) {
    RegistBtn(*back, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      if (MainUI* menu = mainMenu()) menu->CloseMoneyList();
      backWindow(true);
    });
  }
}

void TeamUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

void TeamUI::Show(bool isSel) {
  findNodes();
  mIsSel = isSel;
  auto& heroes = GlobalData::Ins().GetHeroDic();
  NpcItem* templ = mItem.get();
  // Cloning only while the list is empty keeps a refresh from adding a second set of rows.
  if (mNpcItems.empty() && templ) {
    engine::Node* content = templ->node().parent();
    const auto copies =
        TransformTools::cloneNodes(templ->node(), static_cast<int>(heroes.size()), content);
    for (engine::Node* copy : copies)
      if (NpcItem* entry = copy->getComponent<NpcItem>()) mNpcItems.emplace_back(entry);
  }
  // Entries and heroes are paired by position, not by id, so each entry is renamed and refilled on
  // every pass. The loop ends when either side runs out.
  size_t i = 0;
  for (auto& [id, hero] : heroes) {
    if (i >= mNpcItems.size()) break;
    if (NpcItem* entry = mNpcItems[i].get()) {
      entry->node().setName(fmt::format("NpcItem_{}", id));
      entry->node().setActive(true);
      entry->Show(hero, isSel);
    }
    ++i;
  }
  if (engine::Node* last = mNullItem.get()) last->setAsLastSibling();
}

}  // namespace tl
