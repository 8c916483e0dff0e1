/*
 * Sells the three offers of the run session's shop for survival points. The window does not keep
 * the shop but looks it up through the session for each action. DoStart numbers the boxes and
 * RefreshInfo hands each its offer, which the box draws at its next update. A purchase runs the
 * other way: the box asks the session to buy, has GameUI redraw, and closes the window it finds
 * among its ancestors.
 */
#include "ui/run/GetItemUI.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/HeroData.h"
#include "engine/Color.h"
#include "run/RunSession.h"
#include "run/RunShop.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"
#include "ui/TextLines.h"
#include "ui/UIMgr.h"
#include "ui/run/GameUI.h"
#include "ui/run/RunScreen.h"

namespace tl {

namespace {

constexpr std::string_view kTooFewPoints = "生存点不足";
// The cost shows whether the hero can pay it: jade, else vermilion (the style's gain and loss).
constexpr engine::Color kAffordable{0x3F / 255.0f, 0x8F / 255.0f, 0x6B / 255.0f, 1};
constexpr engine::Color kTooDear{0xB8 / 255.0f, 0x43 / 255.0f, 0x2F / 255.0f, 1};

int32_t survivalPoints() {
  HeroData* hero = GlobalData::Ins().GetCurHero();
  return hero ? hero->GetExParamI(HeroData::SurvivalID) : 0;
}

RunShop* screenShop() {
  RunSession* session = ScreenRunSession();
  return session ? session->Shop() : nullptr;
}

// The shop window above a box, or none.
GetItemUI* shopWindow(engine::Node& node) {
  // Climbs from the parent upwards, so a box finds its window at whatever depth it sits.
  for (engine::Node* at = node.parent(); at; at = at->parent())
    if (auto* window = at->getComponent<GetItemUI>()) return window;
  return nullptr;
}

}  // namespace

// ---- GetItemInfo ----------------------------------------------------------------------------

void GetItemInfo::findNodes() {
  if (mFound) return;
  mFound = true;
  FindCard(node());
  mScrollContent = FindNode(*this, "ScrollView/Viewport/Content");
  mPropertyItem = FindNode(*this, "ScrollView/Viewport/Content/BonusText");
  mMoneyTxt = FindComponent<engine::Text>(*this, "CostText");
  BtnBuy = FindComponent<engine::Button>(*this, "Button");
}

void GetItemInfo::onStart() {
  findNodes();
  if (engine::Button* buy = BtnBuy.get()) buy->addListener([this] { InBuyItem(); });
}

void GetItemInfo::SetGoods(const Goods* goods, bool b) {
  // The window may hand over goods before the box's own onStart has run, so the nodes are looked
  // up here too; mFound makes the later call do nothing.
  findNodes();
  if (engine::Text* cost = mMoneyTxt.get()) cost->setColor(b ? kAffordable : kTooDear);
  mgoods = goods;
  canFefrash = true;
}

void GetItemInfo::update() {
  if (!canFefrash) return;
  // The flag gathers calls: two SetGoods before one update cause a single draw, of the later
  // goods.
  canFefrash = false;
  draw();
}

void GetItemInfo::draw() {
  const Goods* goods = mgoods;
  if (!goods) return;
  ShowCardTexts(*goods);
  if (engine::Text* cost = mMoneyTxt.get())
    cost->setText(fmt::format("生存{}", RunShop::BuyPrice(*goods)));
  if (engine::Image* bg = mQualityBg.get()) DataImages::SetBgImage(*goods, *bg);
  if (engine::Image* icon = mIcon.get()) DataImages::SetIconImage(*goods, *icon);

  engine::Node* content = mScrollContent.get();
  engine::Node* templ = mPropertyItem.get();
  if (content && templ) ShowTextLines(*content, *templ, goods->GetGoodeProperty());
}

void GetItemInfo::InBuyItem() {
  RunSession* session = ScreenRunSession();
  RunShop* shop = session ? session->Shop() : nullptr;
  if (!shop) return;
  // Checked ahead of the purchase so that too few points give a tip and leave the shop open.
  if (!shop->Affordable(mIndex)) {
    SoundMgr::Ins().PlayEff("Click");
    ShowRunTip(kTooFewPoints);
    return;
  }
  SoundMgr::Ins().PlayEff("buy");
  // The session has the last word: with any result but Done the shop stays open and nothing is
  // redrawn.
  if (session->Buy(mIndex) != RunShop::Result::Done) return;
  const auto* ui = dynamic_cast<const UIMgr*>(BaseUIMgr::Ins());
  if (auto* game = dynamic_cast<GameUI*>(ui ? ui->getGameUI() : nullptr)) {
    game->RefreshGoods();
    game->RefreshAttribideTxt();
  }
  // Closing comes last because the box itself lies beneath the window that goes away.
  if (GetItemUI* window = shopWindow(node())) window->backWindow(true);
}

// ---- GetItemUI ------------------------------------------------------------------------------

std::array<GetItemInfo*, 3> GetItemUI::boxes() const {
  // The array position is the offer's index in the shop. An entry is null when its box is missing,
  // so callers test each one.
  return {IteamInfo1.get(), IteamInfo2.get(), IteamInfo3.get()};
}

void GetItemUI::DoStart() {
  BaseWindow::DoStart();
  BtnBack = FindComponent<engine::Button>(*this, "Btn_Back");
  BtnReItem = FindComponent<engine::Button>(*this, "Btn_Re");
  BtnAdReItem = FindComponent<engine::Button>(*this, "Btn_ReAd");
  IteamInfo1 = FindComponent<GetItemInfo>(*this, "Item1");
  IteamInfo2 = FindComponent<GetItemInfo>(*this, "Item2");
  IteamInfo3 = FindComponent<GetItemInfo>(*this, "Item3");
  // Boxes are numbered before they are filled, since mIndex is what InBuyItem passes to the shop:
  // Item3 gets 2 and buys mItems[2].
  const std::array<GetItemInfo*, 3> shown = boxes();
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i]) shown[i]->mIndex = static_cast<int32_t>(i);
  if (engine::Button* back = BtnBack.get()) RegistBtn(*back, [this](const BoxList&) { Leave(); });
  if (engine::Button* re = BtnReItem.get())
    RegistBtn(*re, [this](const BoxList&) { ChangeItem(false); });
  if (engine::Button* ad = BtnAdReItem.get())
    RegistBtn(*ad, [this](const BoxList&) { ChangeItem(true); });
  if (const RunShop* shop = screenShop()) mLifePoint = shop->mLifePoint;
  RefreshInfo();
}

void GetItemUI::RefreshInfo() {
  const RunShop* shop = screenShop();
  if (!shop) {
    // A shop without offers (or without a run) has nothing to show.
    backWindow(true);
    return;
  }
  Iteam1 = shop->mItems[0];
  Iteam2 = shop->mItems[1];
  Iteam3 = shop->mItems[2];
  const std::array<GetItemInfo*, 3> shown = boxes();
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i]) shown[i]->SetGoods(shop->mItems[i], shop->Affordable(static_cast<int32_t>(i)));
  SetNodeText(*this, "LifePoint", fmt::format("生存点：{}", survivalPoints()));
}

void GetItemUI::ChangeItem(bool ad) {
  SoundMgr::Ins().PlayEff("Click");
  RunSession* session = ScreenRunSession();
  if (!session || !session->Shop()) return;
  if (ad) {
    // The advert's callback can arrive after the window has closed or the run has ended. It
    // therefore holds a handle and looks the shop up afresh; if either is gone, no new offers are
    // drawn.
    const engine::Handle<GetItemUI> self(this);
    SDKManager::Ins().PlayerAdvertisement(
        [self] {
          RunShop* shop = screenShop();
          GetItemUI* window = self.get();
          if (!shop || !window) return;
          shop->SeniorRand();
          window->RefreshInfo();
        },
        "轮回小商店高级刷新");
    return;
  }
  // Only a lack of points stops here; every other result falls through to a redraw of the offers
  // and the points left.
  if (session->Refresh() == RunShop::Result::NotEnoughPoints) {
    ShowRunTip(kTooFewPoints);
    return;
  }
  RefreshInfo();
}

void GetItemUI::Leave() {
  SoundMgr::Ins().PlayEff("Click");
  // The session is told before the window closes. The closes in InBuyItem and RefreshInfo do not
  // make this call.
  if (RunSession* session = ScreenRunSession()) session->LeaveShop();
  backWindow(true);
}

}  // namespace tl
