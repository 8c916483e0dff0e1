/*
 * Runs the shop's tabs, its list of goods and its daily restock. A toggle's ShopType gives the
 * class, whose goods are fetched, sorted and laid out over entries that are reused from tab to
 * tab. Stock is not held here but in each goods' CanBuy flag, so the usual pattern is to change
 * the flag first and then redraw from nowtog. Nodes and listeners are bound at creation, while the
 * first list is filled by the first Show.
 */
#include "ui/shop/GodSpaceUI.h"

#include <string>

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "app/UINames.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "engine/Color.h"
#include "engine/ui/Text.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "tables/TxtTools.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/menu/MainUI.h"
#include "ui/shop/BuyItemUI.h"
#include "ui/shop/ShopItem.h"

namespace tl {

namespace {

// Label colours of a tab: black while it is selected, white otherwise.
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void GodSpaceUI::Show() {
  if (!mInited) Init();
}

void GodSpaceUI::onCreate() {
  BaseWindow::onCreate();
  findNodes();
}

void GodSpaceUI::findNodes() {
  if (mFound) return;
  mFound = true;
  mItem = FindComponent<ShopItem>(*this, "Scroll View/Viewport/Content/ShopItem");
  // The template stays hidden; ShowSlotItem switches on just the copies it needs.
  if (ShopItem* templ = mItem.get()) templ->node().setActive(false);
  mBtnClose = FindComponent<engine::Button>(*this, "Btn_Back");
  mBtnShar = FindComponent<engine::Button>(*this, "Btn_Shar");
  FindNode(*this, "UesIn");
  FindComponent<engine::Text>(*this, "UesIn/Num/Text");
  if (engine::Button* close = mBtnClose.get())
    RegistBtn(*close, [this](const BoxList&) { OnClickBack(); });
  if (engine::Button* share = mBtnShar.get())
    RegistBtn(*share, [this](const BoxList&) { OnShare(); });

  // The listeners hold handles instead of bare pointers, so one that runs after the window or the
  // toggle is gone finds null and does nothing.
  const engine::Handle<GodSpaceUI> self(this);
  for (int i = 1; i <= 3; ++i) {
    const std::string path = fmt::format("ToggleList/Toggle_{}", i);
    auto* tog = FindComponent<engine::Toggle>(*this, path);
    // A missing toggle is skipped and the remaining tabs still work.
    if (!tog) continue;
    FindComponent<ShopType>(*this, path);
    FindComponent<engine::Text>(tog->node(), "Label");
    mTogList.emplace_back(tog);
    const engine::Handle<engine::Toggle> handle(tog);
    tog->addListener([self, handle](bool on) {
      SoundMgr::Ins().PlayEff("Click");
      GodSpaceUI* shop = self.get();
      engine::Toggle* t = handle.get();
      if (shop && t) shop->OnClickToggle(*t, on);
    });
  }
}

void GodSpaceUI::Init() {
  mInited = true;
  findNodes();
  // Called directly and not through the toggle's listener, so the first tab fills without the
  // click sound.
  if (!mTogList.empty())
    if (engine::Toggle* first = mTogList.front().get()) OnClickToggle(*first, true);
  RefrashAdNum();
}

// A toggle without a ShopType counts as class 0.
int32_t GodSpaceUI::TypeOf(const engine::Toggle& tog) {
  const ShopType* type = tog.node().getComponent<ShopType>();
  return type ? type->mType : 0;
}

void GodSpaceUI::OnClickToggle(engine::Toggle& tog, bool on) {
  nowtog = &tog;
  if (engine::Node* label = tog.node().findChild("Label"))
    if (auto* text = label->getComponent<engine::Text>()) text->setColor(on ? kBlack : kWhite);
  // The selected tab is locked against another press, so it has to be released here when it goes
  // off.
  if (!on) {
    tog.setInteractable(true);
    return;
  }
  tog.setInteractable(false);
  ShowTab(tog);
}

void GodSpaceUI::ShowTab(engine::Toggle& tog) {
  const int32_t type = TypeOf(tog);
  if (engine::Node* counter = FindNode(*this, "UesIn")) counter->setActive(type == RestockType);
  std::vector<Goods*> goods = GlobalData::Ins().GetGoodsSys().GetSaveTypeGoodsList(type, false);
  GoodsSystem::SortByBgIcon(goods);
  ShowSlotItem(goods);
}

// Lays the goods over the entries by index. With five entries and three goods, the first three are
// filled and the last two hidden, ready for a longer list.
void GodSpaceUI::ShowSlotItem(const std::vector<Goods*>& goods) {
  mGoods = goods;
  if (const ShopItem* templ = mItem.get())
    TransformTools::GrowList(mItemList, *templ, goods.size());
  const engine::Handle<GodSpaceUI> self(this);
  for (size_t k = 0; k < mItemList.size(); ++k) {
    ShopItem* entry = mItemList[k].get();
    if (!entry) continue;
    // Entries by their place, so a player's pick can be named ("ShopItem1", "ShopItem2", …).
    entry->node().setName(fmt::format("ShopItem{}", k + 1));
    entry->node().setActive(k < goods.size());
    if (k >= goods.size()) continue;
    Goods* g = goods[k];
    entry->Show(*g, [self, g] {
      if (GodSpaceUI* shop = self.get()) shop->OnClickItem(g);
    });
    // Show looks at the stock only for the restocked class; this call applies CanBuy to goods of
    // every class.
    entry->ReflashCanDan();
  }
}

// Does nothing while another tab is selected, so a restock leaves that tab's list alone.
void GodSpaceUI::ReallDan() {
  engine::Toggle* tog = nowtog.get();
  if (tog && tog->isOn() && TypeOf(*tog) == RestockType) ShowTab(*tog);
}

void GodSpaceUI::reToge() {
  if (engine::Toggle* tog = nowtog.get()) ShowTab(*tog);
}

void GodSpaceUI::RefrashAdNum() {
  if (auto* text = FindComponent<engine::Text>(*this, "UesIn/Num/Text"))
    text->setText(fmt::format("本日补货剩余次数{}", GlobalData::Ins().mDanPrice));
}

// Zero and negative amounts are ignored, so this cannot take gold away.
void GodSpaceUI::GetCoin(int32_t Num) {
  if (Num > 0) GameTools::SetGlobalGold(SetValueTypeEnum::Add, Num);
}

void GodSpaceUI::winLogic(float delTime) {
  BaseWindow::winLogic(delTime);
  if (!mInited) return;
  GlobalData& data = GlobalData::Ins();
  DayJudge* judge = data.mDayJudge.get();
  if (!judge || !judge->CanPrice(ConfigLuaProperty::UpdateDanTime)) return;
  // Recorded as soon as the check passes, so that the restock does not run again on the following
  // frames.
  judge->RefreshLastDanTime();
  // Set, not added: with 2 restocks left over, the new count is 5 and not 7.
  data.mDanPrice = RestocksPerDay;
  for (Goods* goods : data.GetGoodsSys().GetSaveTypeGoodsList(RestockType, false))
    goods->CanBuy = true;
  // The redraw has to follow the loop, as the entries read the CanBuy flags it sets.
  ReallDan();
  RefrashAdNum();
}

void GodSpaceUI::OnClickItem(Goods* goods) {
  if (!goods) return;
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  // BuyItemUI is put away for reuse, so an existing window is taken first and a new one is added
  // only when none is found.
  auto* buy = dynamic_cast<BuyItemUI*>(ui->getDicWindow(UINames::BuyItem_UI));
  if (!buy) buy = dynamic_cast<BuyItemUI*>(ui->addWindowToTopLayer(UINames::BuyItem_UI, -1));
  if (!buy) return;
  buy->Show(*goods);
  // A reused window may still be inactive from its last closing; it is filled before it is shown.
  buy->node().setActive(true);
}

void GodSpaceUI::OnShare() {
  SoundMgr::Ins().PlayEff("Click");
  // The coins are added in the callback, not at the press. It captures nothing, so it does not
  // depend on this window still existing.
  SDKManager::Ins().PlayerAdvertisement(
      [] { GameTools::SetGlobalGold(SetValueTypeEnum::Add, ShareCoins); }, ShareAdvert);
}

void GodSpaceUI::OnClickBack() {
  SoundMgr::Ins().PlayEff("Click");
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (auto* menu = dynamic_cast<MainUI*>(ui->getDicWindow(UINames::Main_UI)))
      menu->CloseMoneyList();
  backWindow(true);
}

}  // namespace tl
