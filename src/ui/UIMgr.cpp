#include "ui/UIMgr.h"

#include <string>

#include "app/AppMgr.h"
#include "app/BaseResTools.h"
#include "data/GlobalData.h"
#include "run/TxtDirector.h"
#include "sound/SoundMgr.h"
#include "tables/ConstPath.h"
#include "ui/BaseWindow.h"
#include "ui/UINames.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

constexpr std::string_view kTxtRoot = "TxtRoot";

TxtDirector* findDirector(engine::Node& node) {
  if (TxtDirector* director = node.getComponent<TxtDirector>()) return director;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (TxtDirector* director = findDirector(*node.child(i))) return director;
  return nullptr;
}

}  // namespace

void UIMgr::onCreate() {
  if (!Ins()) setIns(*this);
}

BaseWindow* UIMgr::getTxtGameUI() const {
  return getDicWindow(UINames::TxtGame_UI);
}

BaseWindow* UIMgr::getGameUI() const {
  return getDicWindow(UINames::Game_UI);
}

engine::Node* UIMgr::getMiddleLayer() {
  return GetTrans(UINames::MIDDLE_LAYER);
}

engine::Node* UIMgr::getTopLayer() {
  return GetTrans(UINames::TOP_LAYER);
}

engine::Node* UIMgr::getNearestLayer() {
  return GetTrans(UINames::NEAREST_LAYER);
}

void UIMgr::BackToMain() {
  if (HeroData* hero = GlobalData::Ins().GetCurHero()) hero->GetGoodsList().clear();
  changeWindow(UINames::Main_UI, UINames::Main_UI);
}

void UIMgr::ShowTxtGame(bool needDelCurRoot) {
  addWindowToMiddleLayer(UINames::Game_UI, -1);
  SoundMgr::Ins().PlayBGM("game");
  AppMgr* app = AppMgr::Ins();
  if (!app) {
    BaseDebug::printError("UIMgr.ShowTxtGame: no application object; no run scene");
    return;
  }
  if (app->get3DRoot() && needDelCurRoot) app->ChangeGameRoot(nullptr, true);
  if (!app->get3DRoot()) {
    if (BaseWindow* nearest = getDicWindow(UINames::NEAREST_LAYER)) nearest->clearAllChild();
    engine::Node* loaded = BaseResTools::loadPrefab(
        std::string(ConstPath::GAME_ROOT_PREFEB_DIR) + std::string(kTxtRoot), &app->node());
    if (!loaded) return;
    app->ChangeGameRoot(loaded->getComponent<Game3DRoot>(), true);
  }
  Game3DRoot* root = app->get3DRoot();
  TxtDirector* director = root ? findDirector(root->node()) : nullptr;
  if (!director) {
    BaseDebug::printError("UIMgr.ShowTxtGame: the run scene has no TxtDirector");
    return;
  }
  GlobalData& data = GlobalData::Ins();
  director->Init(data.GetCurHero(), data.GetCurWorld());
}

}  // namespace tl
