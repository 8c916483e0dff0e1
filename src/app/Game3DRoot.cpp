#include "app/Game3DRoot.h"

#include "app/AppMgr.h"
#include "app/TransformTools.h"

namespace tl {

void Game3DRoot::init(bool absInit) {
  if (!absInit && mIsInit != 1) return;
  mNeedDestroy = false;
  mIsInit = 2;
  // Active first, so a hidden root shown again has its scene objects taken into use.
  if (!node().activeSelf()) node().setActive(true);
  if (absInit) {
    TransformTools::initSceneActor(node(), nullptr);
  } else {
    AppMgr* app = AppMgr::Ins();
    // Becoming current initialises a new root already; only an unchanged one is done here.
    if (!app || (!app->ChangeGameRoot(this, false) && mIsInit != 3))
      TransformTools::initSceneActor(node(), nullptr);
  }
  mIsInit = 3;
}

void Game3DRoot::judgeDestroy() {
  if (mNeedDestroy) doDestroy();
}

void Game3DRoot::doDestroy() {
  TransformTools::destroySceneActor(node(), true, true);
}

void Game3DRoot::doHide() {
  node().setActive(false);
  TransformTools::removeSceneActorFromRunList(node());
}

void Game3DRoot::onStart() {
  if (mIsInit == 1) init(false);
}

}  // namespace tl
