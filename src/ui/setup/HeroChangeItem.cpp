/*
 * Fills one hero card and, on its button, makes that hero current and closes the picker. SetHero
 * stores the hero's id, which OnChoose later hands to GlobalData. Both SetHero and DoStart go
 * through findNodes, so they may come in either order.
 */
#include "ui/setup/HeroChangeItem.h"

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/setup/SetupPictures.h"

namespace tl {

void HeroChangeItem::findNodes() {
  // Keeps the button from being registered twice when SetHero has run before DoStart.
  if (mFound) return;
  mFound = true;
  HeroIcon = FindComponent<engine::Image>(*this, "Icon");
  mName = FindComponent<engine::Text>(*this, "Name");
  mAttributes[0] = FindComponent<engine::Text>(*this, "Body/Text");
  mAttributes[1] = FindComponent<engine::Text>(*this, "IQ/Text");
  mAttributes[2] = FindComponent<engine::Text>(*this, "Charm/Text");
  mAttributes[3] = FindComponent<engine::Text>(*this, "Luck/Text");
  Chooseit = FindComponent<engine::Button>(*this, "Change");
  if (engine::Button* choose = Chooseit.get())
    RegistBtn(*choose, [this](const BoxList&) { OnChoose(); });
}

void HeroChangeItem::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

void HeroChangeItem::SetHero(const HeroData& hero) {
  findNodes();
  mhero = hero.mID;
  if (engine::Image* icon = HeroIcon.get()) ShowHeroPicture(hero, *icon);
  if (engine::Text* name = mName.get())
    name->setText(rowcells::stringOr(hero.GetExcelData(), "name"));
  // GetExParamI is not const: the hero is read through the game data that owns it.
  HeroData* owned = GlobalData::Ins().GetHero(hero.mID);
  // Text i shows the parameter BodyBaseID + i, so those ids must stay consecutive and in the order
  // of mAttributes: i = 2 reads BodyBaseID + 2 into the Charm text.
  for (size_t i = 0; i < mAttributes.size(); ++i) {
    if (engine::Text* text = mAttributes[i].get(); text && owned)
      text->setText(
          fmt::format("{}", owned->GetExParamI(HeroData::BodyBaseID + static_cast<int32_t>(i))));
  }
}

void HeroChangeItem::OnChoose() {
  SoundMgr::Ins().PlayEff("Click");
  // A card that no hero was set on still has mhero at -1; it clicks but changes nothing.
  if (mhero < 0) return;
  GlobalData::Ins().SetCurHero(mhero);
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (BaseWindow* picker = ui->getDicWindow(UINames::ChangeP_UI)) picker->backWindow(true);
}

}  // namespace tl
