/*
 * Shows the current hero beside the worlds, split over two tabs. onCreate binds the controls and
 * makes sure a hero is chosen; DoStart then draws the hero and opens tab 1, which builds the cards
 * of both tabs in one go. Later tab clicks only switch cards on and off. The hero is watched by
 * polling in winLogic, while the gold follows a broadcast. CanLock, carried along the cards of the
 * first tab, decides which of its worlds are open.
 */
#include "ui/setup/ChooseWorldUI.h"

#include <fmt/format.h>

#include "app/ActorMgr.h"
#include "app/UINames.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "data/WorldData.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "tables/TxtTools.h"
#include "ui/BaseUIMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/setup/SetupPictures.h"
#include "ui/setup/WorldItem.h"
#include "ui/team/TeamUI.h"

namespace tl {

namespace {

// Worlds whose row has no "worldType" go to the first tab.
constexpr int32_t kDefaultWorldType = 1;

int32_t worldTypeOf(const WorldData& world) {
  return rowcells::intOr(world.GetExcelData(), "worldType", kDefaultWorldType);
}

}  // namespace

void ChooseWorldUI::onCreate() {
  BaseWindow::onCreate();
  Back = FindComponent<engine::Button>(*this, "Btn_Back");
  Change = FindComponent<engine::Button>(*this, "ChoosePlayer/Btn_Change");
  mBtnTitle1 = FindComponent<engine::Button>(*this, "Worlds/BtnTitle1");
  mBtnTitle2 = FindComponent<engine::Button>(*this, "Worlds/BtnTitle2");
  PlayerIcon = FindComponent<engine::Image>(*this, "ChoosePlayer/Icon");
  TxtName = FindComponent<engine::Text>(*this, "ChoosePlayer/Name");
  TxtBody = FindComponent<engine::Text>(*this, "ChoosePlayer/Body/Text");
  TxtIQ = FindComponent<engine::Text>(*this, "ChoosePlayer/IQ/Text");
  TxtCharm = FindComponent<engine::Text>(*this, "ChoosePlayer/Charm/Text");
  TxtLuck = FindComponent<engine::Text>(*this, "ChoosePlayer/Luck/Text");
  Coin = FindComponent<engine::Text>(*this, "Coin/Num");
  if (engine::Button* back = Back.get()) RegistBtn(*back, [this](const BoxList&) { BackLast(); });
  if (engine::Button* change = Change.get())
    RegistBtn(*change, [this](const BoxList&) { ToChange(); });
  if (engine::Button* tab = mBtnTitle1.get())
    RegistBtn(*tab, [this](const BoxList&) { OnClickBtnTitle(1); });
  if (engine::Button* tab = mBtnTitle2.get())
    RegistBtn(*tab, [this](const BoxList&) { OnClickBtnTitle(2); });

  GlobalData* loaded = LoadedGameData();
  if (!loaded) return;
  GlobalData& data = *loaded;
  // The configured default hero steps in only when none is current, so an earlier pick is kept.
  if (!data.GetCurHero()) data.SetCurHero(TxtTools::GetInt("defaultHeroID"));
  if (const HeroData* hero = data.GetCurHero()) HeroId = hero->mID;
  // The flag lives in the game data, not in the window, so opening the screen again reports
  // nothing while it stays set.
  if (!data.FITCW) {
    HttpManager::Ins().HttpGuideHitPoint("2", Guidetype::Over);
    data.FITCW = true;
  }
  ShowCoin();
}

void ChooseWorldUI::RegistListen() {
  addListen(BroadcastEnum::ChangeGold, [this](const BoxList&) { ShowCoin(); });
}

void ChooseWorldUI::DoStart() {
  BaseWindow::DoStart();
  // Has to be found before the OnClickBtnTitle call below, which builds the cards into it.
  mContentPanel = FindNode(*this, "Worlds/List/View/Content");
  Expectltem = FindNode(*this, "Worlds/List/View/Content/ExpectItem");
  if (!LoadedGameData()) return;
  reAtrrbite();
  OnClickBtnTitle(1);
}

// Looks the hero up by id on each call instead of keeping a pointer; null for no hero (-1) or an
// id not in the dictionary.
HeroData* ChooseWorldUI::CurHero() const {
  if (HeroId < 0) return nullptr;
  auto& heroes = GlobalData::Ins().GetHeroDic();
  const auto it = heroes.find(HeroId);
  return it == heroes.end() ? nullptr : &it->second;
}

void ChooseWorldUI::winLogic(float /*delTime*/) {
  const GlobalData* data = LoadedGameData();
  if (!data) return;
  const HeroData* current = data->GetCurHero();
  const int32_t id = current ? current->mID : -1;
  // Redraws only on a change of id. If the current hero disappears, HeroId becomes -1 and
  // reAtrrbite returns early, so the last hero's picture and numbers stay on screen.
  if (id == HeroId) return;
  HeroId = id;
  reAtrrbite();
}

void ChooseWorldUI::reAtrrbite() {
  HeroData* hero = CurHero();
  if (!hero) return;
  if (engine::Image* icon = PlayerIcon.get()) ShowHeroPicture(*hero, *icon);
  if (engine::Text* name = TxtName.get())
    name->setText(rowcells::stringOr(hero->GetExcelData(), "name"));
  // The order of the labels has to follow the parameter ids, which run on from BodyBaseID: i = 2
  // reads BodyBaseID + 2 into TxtCharm.
  const engine::Handle<engine::Text>* texts[] = {&TxtBody, &TxtIQ, &TxtCharm, &TxtLuck};
  for (int32_t i = 0; i < 4; ++i) {
    if (engine::Text* text = texts[i]->get())
      text->setText(fmt::format("{}", hero->GetExParamI(HeroData::BodyBaseID + i)));
  }
}

void ChooseWorldUI::ShowCoin() {
  if (engine::Text* coin = Coin.get()) coin->setText(fmt::format("{}", GameTools::GetGold()));
}

void ChooseWorldUI::OnClickBtnTitle(int32_t type) {
  mTypeWorld = type;
  // The open tab's own button is disabled, so it can't be clicked again.
  if (engine::Button* tab = mBtnTitle1.get()) tab->setInteractable(type != 1);
  if (engine::Button* tab = mBtnTitle2.get()) tab->setInteractable(type != 2);
  // The first call builds the cards, already shown or hidden to suit mTypeWorld, which is why the
  // type is stored first.
  if (!mItemsBuilt) {
    ShowWorldItem();
    return;
  }
  for (const auto& item : mTitle1Item)
    if (WorldItem* w = item.get()) w->node().setActive(type == 1);
  for (const auto& item : mTitle2Item)
    if (WorldItem* w = item.get()) w->node().setActive(type == 2);
}

void ChooseWorldUI::ShowWorldItem() {
  // Set before the content check: if the node is missing, the build is not tried again at the next
  // click.
  mItemsBuilt = true;
  engine::Node* content = mContentPanel.get();
  if (!content) return;
  // True until the first world in state 0 has been passed. States 1, 1, 0, 0 give true, true,
  // true, false: the first world in state 0 is still open, and whatever follows it on this tab is
  // not.
  bool CanLock = true;
  for (auto& [id, world] : GlobalData::Ins().GetTotalWorlds()) {
    engine::Node* node = ActorMgr::CreateUIIteam(UINames::WorldItem_Item, content);
    WorldItem* item = node ? node->getComponent<WorldItem>() : nullptr;
    if (!item) continue;
    // One name per world, so a card can be told from the others by path.
    node->setName(fmt::format("WorldItem_{}", id));
    const int32_t type = worldTypeOf(world);
    // Cards of the other tab are built too, but start hidden.
    node->setActive(type == mTypeWorld);
    if (type == 2) {
      // Worlds of the second tab are open whatever their state, and they leave CanLock alone.
      item->SetWorldID(world, true);
      mTitle2Item.emplace_back(item);
    } else if (type == 1) {
      if (world.mWorldState == 1) {
        item->SetWorldID(world, CanLock);
      } else if (world.mWorldState == 0) {
        item->SetWorldID(world, CanLock);
        CanLock = false;
      }
      mTitle1Item.emplace_back(item);
    }
  }
  // The cards were added behind this node, so it is moved back to the end.
  if (engine::Node* expect = Expectltem.get()) expect->setAsLastSibling();
}

// Repeats the walk of ShowWorldItem over the existing cards, so a changed world state can open the
// next world without a rebuild. It relies on mTitle1Item keeping the build order, and both walks
// have to apply the same rule.
void ChooseWorldUI::ReflashWroldItem() {
  bool CanLock = true;
  for (const auto& handle : mTitle1Item) {
    WorldItem* item = handle.get();
    const WorldData* world = item ? item->GetItWorld() : nullptr;
    // Cards that are gone or hold no world are passed over and don't affect CanLock.
    if (!world) continue;
    if (world->mWorldState == 1) {
      item->setLockdandRe(CanLock);
    } else if (world->mWorldState == 0) {
      item->setLockdandRe(CanLock);
      CanLock = false;
    }
  }
  for (const auto& handle : mTitle2Item)
    if (WorldItem* item = handle.get()) item->setLockdandRe(true);
}

void ChooseWorldUI::BackLast() {
  reAtrrbite();
  SoundMgr::Ins().PlayEff("Click");
  backWindow(true);
}

void ChooseWorldUI::ToChange() {
  SoundMgr::Ins().PlayEff("Click");
  // The hero list in selection mode; the hero picked there shows here at the next frame.
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  if (auto* team = dynamic_cast<TeamUI*>(ui->addWindowToMiddleLayer(UINames::Team_UI, -1)))
    team->Show(true);
}

}  // namespace tl
