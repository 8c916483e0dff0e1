/*
 * Fills one world card from the world's table row and saved state, and carries out its two
 * buttons. The card keeps only the world's id and looks the world up in GlobalData on every use.
 * What a locked card offers depends on two things together: the world's own mWorldState and
 * LastLock, which the caller supplies. Unlocking spends gold, changes the state and then redraws,
 * while choosing makes the world current and hands over to the attribute screen.
 */
#include "ui/setup/WorldItem.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/RowCells.h"
#include "data/WorldData.h"
#include "run/RunSession.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "tables/ExcelTools.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/setup/ChooseWorldUI.h"
#include "ui/setup/SetAttributeUI.h"
#include "ui/setup/SetupHitPoints.h"
#include "ui/setup/SetupPictures.h"

namespace tl {

namespace {

void setText(const engine::Handle<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.get()) t->setText(std::move(value));
}

void setShown(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->node().setActive(shown);
}

}  // namespace

void WorldItem::findNodes() {
  // Reached from both DoStart and ReflashWorld; the flag keeps the two buttons from getting a
  // second listener, which would run each press twice.
  if (mBound) return;
  mBound = true;
  WorldIcon = FindComponent<engine::Image>(*this, "Icon");
  mDifficty = FindComponent<engine::Text>(*this, "WorldDifficulty/Level");
  mName = FindComponent<engine::Text>(*this, "WorldName");
  mLiteName = FindComponent<engine::Text>(*this, "WorldName/Text");
  mWorldbrief = FindComponent<engine::Text>(*this, "Worldbrief");
  ReincarnationsNum = FindComponent<engine::Text>(*this, "Reincarnations/Num");
  AchieveNum = FindComponent<engine::Text>(*this, "Achievement/Num");
  BtnChoose = FindComponent<engine::Button>(*this, "Btn_Choose");
  BtnUnLock = FindComponent<engine::Button>(*this, "Btn_UnLock");
  FindComponent<engine::Text>(*this, "Btn_UnLock/Num");
  FindNode(*this, "LockTip");
  if (engine::Button* choose = BtnChoose.get())
    RegistBtn(*choose, [this](const BoxList&) { SetAttr(); });
  if (engine::Button* unlock = BtnUnLock.get())
    RegistBtn(*unlock, [this](const BoxList&) { UnLockWorld(); });
}

void WorldItem::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

// The id and the lock permission must both be stored before the refresh, which reads them to pick
// the buttons.
void WorldItem::SetWorldID(WorldData& world, bool CanLock) {
  mWorldID = world.mID;
  LastLock = CanLock;
  ReflashWorld();
}

void WorldItem::setLockdandRe(bool Canlock) {
  LastLock = Canlock;
  ReflashWorld();
}

// None for an unbound card and for an id that is not in the map, so callers must check the result.
WorldData* WorldItem::GetItWorld() const {
  if (mWorldID < 0) return nullptr;
  auto& worlds = GlobalData::Ins().GetTotalWorlds();
  const auto it = worlds.find(mWorldID);
  return it == worlds.end() ? nullptr : &it->second;
}

void WorldItem::ReflashWorld() {
  // A card can be filled before its DoStart has run, so the nodes are bound here as well.
  findNodes();
  const WorldData* world = GetItWorld();
  if (!world) return;
  const UniversData* row = world->GetExcelData();
  if (engine::Image* icon = WorldIcon.get())
    ShowPicture(*icon, "UI/ChooseWorldUI/" + rowcells::stringOr(row, "icon"));
  setText(mName, rowcells::stringOr(row, "sname"));
  setText(mLiteName, "(" + rowcells::stringOr(row, "name") + ")");
  std::string difficulty = rowcells::stringOr(row, "difficulty");
  // Some tables grade the difficulty by a number instead of a word.
  if (difficulty.empty()) {
    // The fallback of -1 marks a missing number, so a difficulty of 0 is still shown as "0".
    const int32_t level = rowcells::intOr(row, "difficulty", -1);
    if (level >= 0) difficulty = fmt::format("{}", level);
  }
  setText(mDifficty, std::move(difficulty));
  setText(mWorldbrief, rowcells::stringOr(row, "describe"));
  setText(ReincarnationsNum, fmt::format("{}", world->mLoopCount));

  // State 1 shows the choose button. State 0 shows the unlock button when LastLock is set and the
  // lock tip when it is not. Any other state shows none of the three.
  const bool unlocked = world->mWorldState == 1;
  const bool locked = world->mWorldState == 0;
  setShown(BtnChoose, unlocked);
  setShown(BtnUnLock, locked && LastLock);
  if (locked && LastLock) {
    if (engine::Text* price = FindComponent<engine::Text>(*this, "Btn_UnLock/Num"))
      price->setText(fmt::format("{}", rowcells::intOr(row, WorldData::UnlockGold, 0)));
  }
  if (engine::Node* tip = FindNode(*this, "LockTip")) tip->setActive(locked && !LastLock);
  setText(AchieveNum, fmt::format("{}%", AchievePercent(world->mID)));
}

// Integer division rounds down: 3 held of 8 rows gives 300 / 8 = 37. With 5 held of 4 rows the
// quotient is 125 and the cap makes it 100.
int32_t WorldItem::AchievePercent(int32_t worldID) {
  const auto rows = ExcelTools::getUDataListByIntParam(AchivePageName, WorldID, worldID);
  const auto total = static_cast<int32_t>(rows.size());
  // Also keeps the division below from dividing by zero.
  if (total == 0) return 0;
  // An ending held but missing from "Achi" must not show the world as more than complete.
  return std::min(100, 100 * GameTools::GetWorldAchieve(worldID) / total);
}

void WorldItem::UnLockWorld() {
  WorldData* world = GetItWorld();
  // The state is checked again at the press, so a world that is already unlocked cannot be paid
  // for twice.
  if (!world || world->mWorldState != 0) return;
  const int32_t price = rowcells::intOr(world->GetExcelData(), WorldData::UnlockGold, 0);
  // Gold equal to the price is enough. When it falls short, neither the gold nor the state
  // changes.
  if (GameTools::GetGold() < price) {
    SoundMgr::Ins().PlayEff("Click");
    if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->showTips("金币不足", 1);
    return;
  }
  SoundMgr::Ins().PlayEff("buy");
  GameTools::SetGlobalGold(SetValueTypeEnum::Dec, price);
  // Set before the redraw below, which reads the state to choose between the buttons.
  world->mWorldState = 1;
  // An open chooser refreshes its cards, since unlocking one world can change which other one may
  // be unlocked. Without a chooser only this card is redrawn.
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) {
    if (auto* chooser = dynamic_cast<ChooseWorldUI*>(ui->getDicWindow(UINames::ChooseWorld_UI)))
      chooser->ReflashWroldItem();
    else
      ReflashWorld();
  }
  HttpManager::Ins().HttpEventHitPoint(UnlockWorldName(world->mID));
}

void WorldItem::SetAttr() {
  WorldData* world = GetItWorld();
  if (!world) return;
  SoundMgr::Ins().PlayEff("Click");
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  auto* attributes =
      dynamic_cast<SetAttributeUI*>(ui->addWindowToMiddleLayer(UINames::SetAttribute_UI, -1));
  // The world first, so the screen names it as it fills.
  GlobalData::Ins().SetCurWorld(world->mID);
  // By now the world is already current, even when the window could not be had.
  if (!attributes) return;
  attributes->SetPoint(RunSession::PointPool);
  attributes->changeHe();
  // The guide's step "3" is the attribute screen's own: it sends it once, at its first frame.
}

}  // namespace tl
