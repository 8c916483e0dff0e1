/*
 * Brings up the in-run screen first and the run scene second, then starts the director found in
 * that scene with the current hero and world. A scene is loaded only when no game root is present
 * at that point; otherwise the existing scene is searched and its director is initialised again.
 * Each early return answers nullptr before Init is reached.
 */
#include "run/TxtGame.h"

#include <string>

#include "app/AppMgr.h"
#include "app/BaseResTools.h"
#include "app/SoundPort.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/GlobalData.h"
#include "run/RunSetup.h"
#include "run/TxtDirector.h"
#include "tables/ConstPath.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

constexpr std::string_view kTxtRoot = "TxtRoot";

// Depth-first search, the node itself before its children, so the first director in child order
// wins.
TxtDirector* findDirector(engine::Node& node) {
  if (TxtDirector* director = node.getComponent<TxtDirector>()) return director;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (TxtDirector* director = findDirector(*node.child(i))) return director;
  return nullptr;
}

}  // namespace

TxtDirector* OpenTxtGame(bool needDelCurRoot) {
  WindowPort::Open(UINames::MIDDLE_LAYER, UINames::Game_UI, -1);
  // What the in-run screen does when it is created, for every front end.
  BeginRunScreen();
  if (SoundPort* sound = SoundPort::Get()) sound->PlayMusic("game");
  AppMgr* app = AppMgr::Ins();
  if (!app) {
    BaseDebug::printError("UIMgr.ShowTxtGame: no application object; no run scene");
    return nullptr;
  }
  // Dropping the root here is what lets the next test load a fresh scene.
  if (app->get3DRoot() && needDelCurRoot) app->ChangeGameRoot(nullptr, true);
  if (!app->get3DRoot()) {
    if (WindowPort* windows = WindowPort::Get()) windows->ClearWindow(UINames::NEAREST_LAYER);
    engine::Node* loaded = BaseResTools::loadPrefab(
        std::string(ConstPath::GAME_ROOT_PREFEB_DIR) + std::string(kTxtRoot), &app->node());
    if (!loaded) return nullptr;
    app->ChangeGameRoot(loaded->getComponent<Game3DRoot>(), true);
  }
  Game3DRoot* root = app->get3DRoot();
  TxtDirector* director = root ? findDirector(root->node()) : nullptr;
  if (!director) {
    BaseDebug::printError("UIMgr.ShowTxtGame: the run scene has no TxtDirector");
    return nullptr;
  }
  GlobalData& data = GlobalData::Ins();
  director->Init(data.GetCurHero(), data.GetCurWorld());
  return director;
}

}  // namespace tl
