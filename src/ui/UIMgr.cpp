#include "ui/UIMgr.h"

#include "ui/UINames.h"

namespace tl {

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

}  // namespace tl
