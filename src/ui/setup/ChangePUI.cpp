/*
 * Fills the hero picker once, when the window starts: one card per unlocked hero, each bound to
 * its entry in the game data. Picking is left to the cards.
 */
#include "ui/setup/ChangePUI.h"

#include <fmt/format.h>

#include "app/ActorMgr.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "sound/SoundMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/setup/HeroChangeItem.h"

namespace tl {

void ChangePUI::DoStart() {
  BaseWindow::DoStart();
  Back = FindComponent<engine::Button>(*this, "Btn_Back");
  mContentPanel = FindNode(*this, "Hero/List/View/Content");
  Heronull = FindNode(*this, "Hero/List/View/Content/NUll");
  if (engine::Button* back = Back.get()) {
    RegistBtn(*back, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
  engine::Node* content = mContentPanel.get();
  GlobalData* data = LoadedGameData();
  if (!content || !data) return;
  for (auto& [id, hero] : data->GetHeroDic()) {
    // Locked heroes get no card at all.
    if (!hero.mUnLock) continue;
    engine::Node* node = ActorMgr::CreateUIIteam(UINames::HerochangItem_Item, content);
    HeroChangeItem* item = node ? node->getComponent<HeroChangeItem>() : nullptr;
    if (!item) continue;
    node->setName(fmt::format("HeroChangeItem_{}", id));
    // The card is given the dictionary's own entry, not a local copy made here.
    item->SetHero(hero);
  }
  // The cards were added behind this node, so it moves to the end after the loop.
  if (engine::Node* last = Heronull.get()) last->setAsLastSibling();
}

}  // namespace tl
