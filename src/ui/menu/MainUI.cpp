/*
 * Decides at creation whether the player goes straight in, and routes each button to its window or
 * service. onCreate resolves the handles, then either calls GotoInGame or hands SDKManager a
 * callback; DoStart binds the buttons through those handles, so onCreate has to run first. The
 * login check and the login button both end in OnLogin, which stores the choice in
 * GlobalData::misLoding and switches the buttons. The currency panel is held by a handle that
 * OpenMoneyList fills and CloseMoneyList uses.
 */
#include "ui/menu/MainUI.h"

#include "app/ActorMgr.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "services/HttpManager.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/achieve/AchievementUI.h"
#include "ui/rank/RankUI.h"
#include "ui/shop/GodSpaceUI.h"
#include "ui/team/TeamNames.h"
#include "ui/team/TeamUI.h"

namespace tl {

namespace {

// The first active node of that name at or below node, depth first.
engine::Node* findActive(engine::Node& node, std::string_view name) {
  // An inactive node ends the search of its whole branch, so a hidden node of the right name is
  // not found.
  if (!node.activeInHierarchy()) return nullptr;
  if (node.name() == name) return &node;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (engine::Node* found = findActive(*node.child(i), name)) return found;
  return nullptr;
}

void click() {
  SoundMgr::Ins().PlayEff("Click");
}

}  // namespace

void MainUI::onCreate() {
  BaseWindow::onCreate();
  Btn_Setting = FindComponent<engine::Button>(*this, "Btn_Setting");
  Btn_Rank = FindComponent<engine::Button>(*this, "Btn_Rank");
  Btn_Achievement = FindComponent<engine::Button>(*this, "Btn_Achievement");
  Btn_Start = FindComponent<engine::Button>(*this, "Btn_Start");
  Btn_MySpace = FindComponent<engine::Button>(*this, "Btn_MySpace");
  Btn_Shop = FindComponent<engine::Button>(*this, "Btn_Shop");
  Btn_Team = FindComponent<engine::Button>(*this, "Btn_Team");
  Btn_Watch = FindComponent<engine::Button>(*this, "Btn_Wact");
  Btn_OtherP = FindComponent<engine::Button>(*this, "Btn_OtherP");
  Weatting = FindNode(*this, "Waeting");

  const GlobalData* data = LoadedGameData();
  // OnLogin stores 1 and OnClickOtherP stores 0, so both ways of entering differ from -1 and skip
  // the login check. Without loaded game data the check is made as well.
  if (data && data->misLoding != -1) {
    GotoInGame();
    return;
  }
  // The callback holds a handle and tests it when it runs, because the answer may come after this
  // menu is gone.
  const engine::Handle<MainUI> self(this);
  SDKManager::Ins().CheackLogin([self] {
    if (MainUI* menu = self.get()) menu->OnLogin();
  });
}

// The handle is read once, at binding time: a button that was not found is skipped, and one
// resolved later would stay unbound.
void MainUI::bind(engine::Handle<engine::Button>& button, void (MainUI::*action)()) {
  if (engine::Button* b = button.get())
    RegistBtn(*b, [this, action](const BoxList&) { (this->*action)(); });
}

void MainUI::DoStart() {
  BaseWindow::DoStart();
  bind(Btn_Setting, &MainUI::OnClickSetting);
  bind(Btn_Rank, &MainUI::OnClickRank);
  bind(Btn_Achievement, &MainUI::OnClickAchievement);
  bind(Btn_Start, &MainUI::OnClickStart);
  bind(Btn_MySpace, &MainUI::OnClickMySpace);
  bind(Btn_Shop, &MainUI::OnClickShop);
  bind(Btn_Team, &MainUI::OnClickTeam);
  bind(Btn_Watch, &MainUI::OnClickWatch);
  bind(Btn_OtherP, &MainUI::OnClickOtherP);
}

// Changes visibility and nothing else, so it can be repeated and serves every way of entering;
// storing the choice is left to the callers.
void MainUI::GotoInGame() {
  for (engine::Handle<engine::Button>* button :
       {&Btn_Setting, &Btn_Rank, &Btn_Achievement, &Btn_Start, &Btn_MySpace, &Btn_Shop, &Btn_Team})
    if (engine::Button* b = button->get()) b->node().setActive(true);
  if (engine::Node* picture = Weatting.get()) picture->setActive(true);
  if (engine::Button* watch = Btn_Watch.get()) watch->node().setActive(false);
  if (engine::Button* other = Btn_OtherP.get()) other->node().setActive(false);
}

void MainUI::SendLoginGuide() {
  GlobalData& data = GlobalData::Ins();
  if (data.FITL) return;
  HttpManager::Ins().HttpGuideHitPoint("1", Guidetype::Over);
  // Set as soon as the request is handed over, without waiting for an answer, so a later login
  // with the same data sends nothing.
  data.FITL = true;
}

// Reached from the check in onCreate and from the login button. The stored 1 makes the next menu
// built go straight in.
void MainUI::OnLogin() {
  GlobalData::Ins().misLoding = 1;
  GotoInGame();
  SendLoginGuide();
}

void MainUI::OpenMoneyList() {
  // A known panel is shown again even if CloseMoneyList hid it. Without this step the search
  // below, which passes over inactive nodes, would miss the hidden panel and a second one would be
  // made.
  if (tl::MoneyList* panel = MoneyList.get()) {
    panel->node().setActive(true);
    return;
  }
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  engine::Node* node = findActive(ui->node(), MoneyName);
  if (!node) node = ActorMgr::CreateUIIteam(MoneyPrefab, ui->GetTrans(UINames::TOP_LAYER));
  if (!node) return;
  // If the node carries no such component the handle stays empty; the node is still shown, and the
  // next call searches again.
  MoneyList = node->getComponent<tl::MoneyList>();
  node->setActive(true);
}

// Hides the panel without destroying it, so the handle stays usable for the next OpenMoneyList.
void MainUI::CloseMoneyList() {
  if (tl::MoneyList* panel = MoneyList.get()) panel->node().setActive(false);
}

void MainUI::OpenSetting() {
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToMiddleLayer(UINames::Set_UI, -1);
}

void MainUI::OnClickSetting() {
  click();
  OpenSetting();
}

void MainUI::OnClickRank() {
  click();
  // The window opens only once the ranking has arrived; without an answer nothing opens.
  HttpManager::Ins().HttpSaveInfo(HttpEnum::GetAchTop, [] { RankUI::OpenRanking(); });
}

void MainUI::OnClickAchievement() {
  click();
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  // The cast gives null both when no window came back and when it is of another class; Show is
  // then skipped, but the hit point below is still sent.
  if (auto* list =
          dynamic_cast<AchievementUI*>(ui->addWindowToMiddleLayer(UINames::Achievement_UI, -1)))
    list->Show();
  HttpManager::Ins().HttpEventHitPoint("打开成就界面");
}

void MainUI::OnClickStart() {
  click();
  // FITCW is only read here, so each press made before it is set sends the guide point again.
  if (!GlobalData::Ins().FITCW) HttpManager::Ins().HttpGuideHitPoint("2", Guidetype::Into);
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToMiddleLayer(UINames::ChooseWorld_UI, -1);
}

void MainUI::OnClickMySpace() {
  click();
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToMiddleLayer(UINames::MySpace_UI, -1);
  OpenMoneyList();
  HttpManager::Ins().HttpEventHitPoint("打开个人空间");
}

void MainUI::OnClickShop() {
  click();
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  if (auto* shop = dynamic_cast<GodSpaceUI*>(ui->addWindowToMiddleLayer(UINames::GodSpace_UI, -1)))
    shop->Show();
  OpenMoneyList();
  HttpManager::Ins().HttpEventHitPoint("打开主神兑换");
}

void MainUI::OnClickTeam() {
  click();
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return;
  if (auto* team = dynamic_cast<TeamUI*>(ui->addWindowToMiddleLayer(UINames::Team_UI, -1)))
    team->Show(false);
  HttpManager::Ins().HttpEventHitPoint(TeamNames::OpenTeam);
}

// Nothing changes on the press itself: the entry buttons stay until the callback reaches OnLogin,
// and without that call the menu remains as it is.
void MainUI::OnClickWatch() {
  click();
  const engine::Handle<MainUI> self(this);
  SDKManager::Ins().TTLoginGame([self] {
    if (MainUI* menu = self.get()) menu->OnLogin();
  });
}

// Does not go through OnLogin, so no guide hit point is sent. The stored 0 is enough to make the
// next menu skip the login check.
void MainUI::OnClickOtherP() {
  click();
  GotoInGame();
  GlobalData::Ins().misLoding = 0;
}

}  // namespace tl
