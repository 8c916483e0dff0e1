/*
 * Looks up layers and windows by their UINames and owns the session of the run on screen.
 * NewRunSession replaces that session and BackToMain destroys it, so a pointer from GetRunSession
 * must not be kept across either call.
 */
#include "ui/UIMgr.h"

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "run/TxtGame.h"
#include "ui/BaseWindow.h"

namespace tl {

void UIMgr::onCreate() {
  // The first manager created stays the global one.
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

RunSession& UIMgr::NewRunSession() {
  // The old one goes first: only one session lives at a time.
  mRunSession.reset();
  mRunSession = std::make_unique<RunSession>();
  return *mRunSession;
}

void UIMgr::BackToMain() {
  mRunSession.reset();
  // There may be no current hero; the main menu is opened all the same.
  if (HeroData* hero = GlobalData::Ins().GetCurHero()) hero->GetGoodsList().clear();
  changeWindow(UINames::Main_UI, UINames::Main_UI);
}

void UIMgr::ShowTxtGame(bool needDelCurRoot) {
  OpenTxtGame(needDelCurRoot);
}

}  // namespace tl
