/*
 * Lets the player spend points on the hero's attributes and reserve goods, then hands both to a
 * new run. RunSetup does the point arithmetic, and the methods here call it and then redraw the
 * texts it affects. Slots hold goods ids only: the way from a slot button leads through the goods
 * chooser and UseItemUI back to SetGoods, and the account's counts are not touched here. SetPoint
 * and changeHe fill the screen, StartGame copies the points and slots into a RunSession::Setup,
 * and the slots are emptied once the run has started or the player goes back.
 */
#include "ui/setup/SetAttributeUI.h"

#include <string>

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "data/WorldData.h"
#include "engine/ui/Image.h"
#include "run/RunSession.h"
#include "services/HttpManager.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/UIMgr.h"
#include "ui/setup/ChooseGoodsUI.h"
#include "ui/setup/SetupHitPoints.h"
#include "ui/setup/SetupPictures.h"
#include "util/BaseDebug.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// The order is fixed: index i is also the index into mBase and mAdd, and i + 1 is the attribute id
// given to RunSetup, so "Charm" at index 2 is id 3.
constexpr std::array<std::string_view, 4> kAttributes = {"Body", "IQ", "Charm", "Luck"};
// Node names of the slots. The first has no number, so slot id 1 is "Goods" and slot id 4 is
// "Goods3".
constexpr std::array<std::string_view, SetAttributeUI::SlotCount> kSlots = {"Goods", "Goods1",
                                                                            "Goods2", "Goods3"};
constexpr std::string_view kEmptySlot = "空";

int32_t currentWorldID() {
  const WorldData* world = GlobalData::Ins().GetCurWorld();
  // With no current world, -1 matches no row of the analytics names, so the advert is sent under
  // the fallback name.
  return world ? world->mID : -1;
}

}  // namespace

void SetAttributeUI::findNodes() {
  // SetPoint, changeHe, SetGoods and DoStart each call this, whichever comes first; the guard
  // keeps the buttons from being registered more than once.
  if (mFound) return;
  mFound = true;
  Back = FindComponent<engine::Button>(*this, "Btn_Back");
  RandPoint = FindComponent<engine::Button>(*this, "Btn_RandPoint");
  OtherPoint = FindComponent<engine::Button>(*this, "Btn_Other");
  BeginGame = FindComponent<engine::Button>(*this, "Btn_Start");
  Allpoint = FindComponent<engine::Text>(*this, "AttributePoint/Num");
  FindComponent<engine::Text>(*this, "Caption");
  for (size_t i = 0; i < kAttributes.size(); ++i) {
    const std::string a(kAttributes[i]);
    Plus[i] = FindComponent<engine::Button>(*this, a + "/PMBoxes/Btn_Plus");
    Min[i] = FindComponent<engine::Button>(*this, a + "/PMBoxes/Btn_Minus");
    All[i] = FindComponent<engine::Button>(*this, a + "/Btn_All");
    AttributePoint[i] = FindComponent<engine::Text>(*this, a + "/PMBoxes/Text");
    // Ids count from 1 and are captured by value, so each button keeps its own id after the loop
    // has moved on.
    const auto id = static_cast<int32_t>(i) + 1;
    if (engine::Button* b = Plus[i].get())
      RegistBtn(*b, [this, id](const BoxList&) { AddPoint(id, 1); });
    if (engine::Button* b = Min[i].get())
      RegistBtn(*b, [this, id](const BoxList&) { AddPoint(id, -1); });
    if (engine::Button* b = All[i].get())
      RegistBtn(*b, [this, id](const BoxList&) { AddAllPoint(id); });
  }
  for (size_t i = 0; i < kSlots.size(); ++i) {
    const std::string s(kSlots[i]);
    MGoods[i] = FindComponent<engine::Button>(*this, s + "/Button");
    FindComponent<engine::Text>(*this, s + "/Text");
    FindComponent<engine::Image>(*this, s + "/Item");
    FindComponent<engine::Image>(*this, s + "/Image");
    const auto id = static_cast<int32_t>(i) + 1;
    if (engine::Button* b = MGoods[i].get())
      RegistBtn(*b, [this, id](const BoxList&) { OnClickGoods(id); });
    showSlot(i);
  }
  if (engine::Button* b = Back.get()) RegistBtn(*b, [this](const BoxList&) { BackLast(); });
  if (engine::Button* b = RandPoint.get()) RegistBtn(*b, [this](const BoxList&) { RandP(); });
  if (engine::Button* b = OtherPoint.get())
    RegistBtn(*b, [this](const BoxList&) { OnClickOther(); });
  if (engine::Button* b = BeginGame.get()) {
    RegistBtn(*b, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      StartGame();
    });
  }
}

void SetAttributeUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
  MaxAd = CanAd;
  // The advert button is shown only if the template allows at least one advert; ADOtehr hides it
  // again when the last one is used.
  if (engine::Button* other = OtherPoint.get()) other->node().setActive(CanAd > 0);
  GlobalData* data = LoadedGameData();
  // The flag makes this guide step report once: it is set together with the report, and only in
  // the guide world, so a visit to another world first does not use it up.
  if (data && !data->FITSA && currentWorldID() == WorldData::GuideWorldID) {
    HttpManager::Ins().HttpGuideHitPoint("3", Guidetype::Into);
    data->FITSA = true;
  }
}

// Redraws only the points left. The four attribute texts keep their old content until changeHe or
// another redraw.
void SetAttributeUI::SetPoint(int32_t num) {
  mSetup.SetPoint(num);
  findNodes();
  showPoints();
}

void SetAttributeUI::changeHe() {
  findNodes();
  mSetup.changeHe();
  showPoints();
  for (size_t i = 0; i < AttributePoint.size(); ++i) showAttribute(i);
  GlobalData& data = GlobalData::Ins();
  if (engine::Text* caption = FindComponent<engine::Text>(*this, "Caption")) {
    const WorldData* world = data.GetCurWorld();
    const HeroData* hero = data.GetCurHero();
    // A missing world or hero leaves its side of the dot empty instead of failing.
    caption->setText(fmt::format(
        "{} · {}", world ? rowcells::stringOr(world->GetExcelData(), "name") : std::string(),
        hero ? rowcells::stringOr(hero->GetExcelData(), "name") : std::string()));
  }
}

void SetAttributeUI::showPoints() {
  if (engine::Text* text = Allpoint.get()) text->setText(fmt::format("{}", mSetup.NPoint));
}

// Shows the hero's own value and, in green, what was added: base 12 with 3 added reads 12+3, and
// with nothing added just 12.
void SetAttributeUI::showAttribute(size_t i) {
  engine::Text* text = AttributePoint[i].get();
  if (!text) return;
  const int32_t base = mSetup.mBase[i];
  const int32_t added = mSetup.mAdd[i];
  text->setText(added == 0 ? fmt::format("{}", base)
                           : fmt::format("{}<color=#30ff00>+{}</color>", base, added));
}

void SetAttributeUI::AddPoint(int32_t id, int32_t num) {
  GlobalData& data = GlobalData::Ins();
  // Reported on the first call in the guide world, before the points are checked, so a refused
  // plus or minus counts as well. The step has no duration, so its start and end are sent
  // together.
  if (!data.FITSP && currentWorldID() == WorldData::GuideWorldID) {
    HttpManager::Ins().HttpGuideHitPoint("4", Guidetype::Into);
    HttpManager::Ins().HttpGuideHitPoint("4", Guidetype::Over);
    data.FITSP = true;
  }
  SoundMgr::Ins().PlayEff("Click");
  // A refused change leaves the texts as they are. The id becomes an array index only after
  // RunSetup has accepted it, so an unknown id does not reach the arrays.
  if (!mSetup.AddPoint(id, num)) return;
  showAttribute(static_cast<size_t>(id - 1));
  showPoints();
}

void SetAttributeUI::ClaenPoint() {
  mSetup.ClaenPoint();
  for (size_t i = 0; i < AttributePoint.size(); ++i) showAttribute(i);
  showPoints();
}

void SetAttributeUI::AddAllPoint(int32_t id) {
  SoundMgr::Ins().PlayEff("Click");
  ClaenPoint();
  // NPoint must be read after ClaenPoint, when it holds the refunded points too: with 5 on Body
  // and 10 left, choosing IQ puts 15 on IQ, not 10.
  AddPoint(id, mSetup.NPoint);
}

void SetAttributeUI::RandP() {
  SoundMgr::Ins().PlayEff("Click");
  ClaenPoint();
  // Each draw is bounded by what the earlier ones left, because AddPoint lowers NPoint in between.
  // From a pool of 15, draws of 4, 6 and 2 leave 3 for Luck, so the early attributes tend to get
  // more.
  for (int32_t id = RunSetup::Body; id < RunSetup::Luck; ++id)
    AddPoint(id, MyTools::getRandom(mSetup.NPoint + 1));
  AddPoint(RunSetup::Luck, mSetup.NPoint);
}

void SetAttributeUI::OnClickOther() {
  SoundMgr::Ins().PlayEff("Click");
  // The advert may complete after the screen has closed.
  engine::Handle<SetAttributeUI> self(this);
  SDKManager::Ins().PlayerAdvertisement(
      [self]() {
        if (SetAttributeUI* screen = self.get()) screen->ADOtehr();
      },
      ExtraPointsAdName(currentWorldID()));
}

void SetAttributeUI::ADOtehr() {
  // The advert is counted here, on its reward, and not at the click.
  CanAd -= 1;
  // Pool and points left grow by the same amount, so the points already spent stay as they are: 15
  // with 4 left becomes 25 with 14 left. The larger pool is also what StartGame passes to the run.
  mSetup.APoint += AdPoints;
  mSetup.NPoint += AdPoints;
  showPoints();
  if (CanAd <= 0)
    if (engine::Button* other = OtherPoint.get()) other->node().setActive(false);
}

void SetAttributeUI::OnClickGoods(int32_t id) {
  SoundMgr::Ins().PlayEff("Click");
  BaseUIMgr* ui = BaseUIMgr::Ins();
  auto* chooser =
      ui ? dynamic_cast<ChooseGoodsUI*>(ui->addWindowToMiddleLayer(UINames::ChooseGoods_UI, -1))
         : nullptr;
  // Null without a window manager or when the window is not a ChooseGoodsUI; the slot then stays
  // as it was.
  if (!chooser) return;
  // Tells the chooser which slot the choice is for.
  chooser->Itid = id;
  chooser->SetList(ChooseGoodsUI::BackPackKind);
}

int32_t SetAttributeUI::Reserved(int32_t goodsID) const {
  int32_t count = 0;
  for (const auto& slot : Item)
    if (slot == goodsID) ++count;
  return count;
}

int32_t SetAttributeUI::Available(const Goods& goods) const {
  // With 3 units owned and 2 slots holding the goods, 1 is left to reserve.
  return goods.getNum() - Reserved(goods.mID);
}

void SetAttributeUI::SetGoods(int32_t id, Goods& ItGoods) {
  if (id < 1 || id > SlotCount) return;
  const auto i = static_cast<size_t>(id - 1);
  // The unit the slot held is free again before the new one is counted.
  const std::optional<int32_t> held = Item[i];
  // Freed before counting so that picking the same goods again works: with a single unit already
  // in this slot, Available would otherwise be 0 and refuse it.
  Item[i].reset();
  if (Available(ItGoods) <= 0) {
    // A refusal puts the earlier goods back, so the slot is not emptied by a failed choice.
    Item[i] = held;
    BaseDebug::printWarning(
        fmt::format("SetAttributeUI.SetGoods 物品已全部放入栏位! id:{}", ItGoods.mID));
    return;
  }
  Item[i] = ItGoods.mID;
  findNodes();
  showSlot(i);
}

void SetAttributeUI::showSlot(size_t i) {
  const std::string s(kSlots[i]);
  engine::Text* name = FindComponent<engine::Text>(*this, s + "/Text");
  engine::Image* background = FindComponent<engine::Image>(*this, s + "/Item");
  engine::Image* icon = FindComponent<engine::Image>(*this, s + "/Image");
  // Slots keep an id and look the goods up on each redraw; an empty slot and an id that is not
  // found both end in the empty display.
  Goods* goods = Item[i] ? GlobalData::Ins().GetGoodsSys().FindSaveGoods(*Item[i]) : nullptr;
  if (!goods) {
    if (name) name->setText(std::string(kEmptySlot));
    if (background) background->setEnabled(false);
    if (icon) icon->setEnabled(false);
    return;
  }
  if (name) name->setText(goods->getName());
  ShowGoodsPictures(*goods, background, icon);
}

void SetAttributeUI::BackLast() {
  SoundMgr::Ins().PlayEff("Click");
  // Dropping the ids is enough to release the goods, since no count was lowered when they were
  // reserved.
  Item.fill(std::nullopt);
  backWindow(true);
}

void SetAttributeUI::StartGame() {
  if (mStarted) return;
  GlobalData& data = GlobalData::Ins();
  const WorldData* world = data.GetCurWorld();
  const HeroData* hero = data.GetCurHero();
  auto* ui = dynamic_cast<UIMgr*>(BaseUIMgr::Ins());
  if (!world || !hero || !ui) {
    BaseDebug::printError("SetAttributeUI.StartGame 没有当前世界、英雄或窗口管理器!");
    return;
  }
  RunSession::Setup setup;
  setup.mWorld = world->mID;
  setup.mHero = hero->mID;
  setup.mPool = mSetup.APoint;
  // Only the added points are passed, apart from the hero's own values.
  setup.mPoints = mSetup.mAdd;
  // Empty slots are skipped and duplicates kept: slots 7, none, 7, 9 give 7, 7, 9, one entry per
  // reserved unit.
  for (const auto& slot : Item)
    if (slot) setup.mCarried.push_back(*slot);
  if (!ui->NewRunSession().Start(setup)) return;
  // Set only after Start has succeeded, so a failed start keeps the slots and the button can be
  // pressed again.
  mStarted = true;
  // The reserved units now belong to the run.
  Item.fill(std::nullopt);
  for (size_t i = 0; i < Item.size(); ++i) showSlot(i);
  if (!data.FITG && setup.mWorld == WorldData::GuideWorldID)
    HttpManager::Ins().HttpGuideHitPoint("5", Guidetype::Into);
  HttpManager::Ins().HttpEventHitPoint(EnterWorldName(setup.mWorld));
}

}  // namespace tl
