/*
 * Lists the player's owned goods of one class at a time and leads on to gem composing. onCreate
 * takes the template entry as the first of the list, lists the default class and binds the
 * toggles; DoStart then switches the first tab on. From there a toggle change runs through
 * ChangeText to ShowGoods, which fetches and sorts the goods, grows the list from the template and
 * fills the entries.
 */
#include "ui/space/MySpaceUI.h"

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "engine/ui/Text.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/menu/MainUI.h"
#include "ui/space/MySpaceIteam.h"

namespace tl {

void MySpaceUI::onCreate() {
  BaseWindow::onCreate();
  Since = FindComponent<engine::Toggle>(*this, "Tabs/Since");
  Mistic = FindComponent<engine::Toggle>(*this, "Tabs/Mistic");
  Repote = FindComponent<engine::Toggle>(*this, "Tabs/Repote");
  for (const char* label : {"Tabs/Since/Label", "Tabs/Mistic/Label", "Tabs/Repote/Label"})
    FindComponent<engine::Text>(*this, label);
  BtnBack = FindComponent<engine::Button>(*this, "Btn_Back");
  BtnCreate = FindComponent<engine::Button>(*this, "Btn_Creat");
  ItemContet = FindNode(*this, "GoodsList/View/Content");
  Iteam = FindComponent<MySpaceIteam>(*this, "GoodsList/View/Content/Iteam");
  Empty = FindNode(*this, "Empty");
  // The template serves as entry 0 and shows goods itself, so its nodes are looked up before the
  // first ShowGoods fills it.
  if (MySpaceIteam* first = Iteam.get()) {
    first->findNodes();
    IteamList.emplace_back(first);
  }

  ShowGoods(DefaultID);
  bindTab(Since, 1);
  bindTab(Mistic, 2);
  bindTab(Repote, 3);
  if (engine::Button* back = BtnBack.get())
    RegistBtn(*back, [this](const BoxList&) { OnClickBack(); });
  if (engine::Button* create = BtnCreate.get())
    RegistBtn(*create, [this](const BoxList&) { OnClickCreate(); });
}

void MySpaceUI::DoStart() {
  BaseWindow::DoStart();
  if (engine::Toggle* first = Since.get()) {
    first->setIsOn(true);
    // Already on from the template: the listener did not run, the label still needs its colour.
    ChangeText(*first, 1, true);
  }
}

void MySpaceUI::bindTab(engine::Handle<engine::Toggle>& tab, int32_t type) {
  engine::Toggle* toggle = tab.get();
  if (!toggle) return;
  // The listener holds handles rather than raw pointers, so a call after the window or the toggle
  // is gone ends at the null check.
  const engine::Handle<MySpaceUI> self(this);
  const engine::Handle<engine::Toggle> handle(toggle);
  toggle->addListener([self, handle, type](bool isOn) {
    MySpaceUI* space = self.get();
    engine::Toggle* t = handle.get();
    if (!space || !t) return;
    SoundMgr::Ins().PlayEff("Click");
    space->ChangeText(*t, type, isOn);
  });
}

void MySpaceUI::ChangeText(engine::Toggle& toggle, int32_t type, bool isOn) {
  if (engine::Node* labelNode = toggle.node().find("Label"))
    if (auto* label = labelNode->getComponent<engine::Text>())
      label->setColor(isOn ? LabelOn : LabelOff);
  // A tab going off only recolours its label, so the list is filled by the tab going on, whichever
  // of the two reports first.
  if (isOn) ShowGoods(type);
}

void MySpaceUI::ShowGoods(int32_t type) {
  GlobalData* data = LoadedGameData();
  if (!data) return;
  std::vector<Goods*> goods = data->GetGoodsSys().GetSaveTypeGoodsList(type, true);
  GoodsSystem::SortByBgIcon(goods);
  // Only the ids are kept after this call; the goods pointers are used here and dropped.
  NowGoods.clear();
  for (const Goods* g : goods) NowGoods.push_back(g->mID);
  if (engine::Node* empty = Empty.get()) empty->setActive(goods.empty());

  if (const MySpaceIteam* templ = Iteam.get())
    TransformTools::GrowList(IteamList, *templ, goods.size(), ItemContet.get());
  // Surplus entries are hidden, not removed: with five entries and two goods, 0 and 1 are filled
  // and 2 to 4 switched off. With no goods the template is hidden too.
  for (size_t k = 0; k < IteamList.size(); ++k) {
    MySpaceIteam* entry = IteamList[k].get();
    if (!entry) continue;
    // Entries by their place: "Iteam", "Iteam1", …
    if (k > 0) entry->node().setName(fmt::format("Iteam{}", k));
    entry->node().setActive(k < goods.size());
    if (k < goods.size()) entry->SetMyItGoods(*goods[k]);
  }
}

void MySpaceUI::OnClickBack() {
  SoundMgr::Ins().PlayEff("Click");
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (auto* menu = dynamic_cast<MainUI*>(ui->getDicWindow(UINames::Main_UI)))
      menu->CloseMoneyList();
  backWindow(true);
}

void MySpaceUI::OnClickCreate() {
  SoundMgr::Ins().PlayEff("Click");
  HttpManager::Ins().HttpEventHitPoint("打开合成宝石");
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToMiddleLayer(UINames::Compose_UI, -1);
}

}  // namespace tl
