#include "ui/run/ReBackUI.h"

#include "run/RunRescue.h"
#include "ui/NodeLookup.h"
#include "util/BaseDebug.h"

namespace tl {

void ReBackUI::BuildNodes(engine::Node& node) {
  engine::Node& bg = node.createChild("BG");
  bg.createChild("BtnSq").addComponent<engine::Button>();
  engine::Node& rescue = bg.createChild("BtnRew");
  rescue.addComponent<engine::Button>();
  rescue.createChild("AD");
  rescue.createChild("Free");
}

void ReBackUI::SetNextId(int32_t id, int32_t downID) {
  nextId = id;
  mDownID = downID;
}

void ReBackUI::DoStart() {
  BaseWindow::DoStart();
  Btn_Cansel = FindComponent<engine::Button>(*this, "BG/BtnSq");
  Btn_Sure = FindComponent<engine::Button>(*this, "BG/BtnRew");
  if (engine::Button* sure = Btn_Sure.get()) {
    mAD = FindNode(*this, "BG/BtnRew/AD");
    mFree = FindNode(*this, "BG/BtnRew/Free");
    RegistBtn(*sure, [this](const BoxList&) { OnAdSure(); });
  }
  if (engine::Button* cancel = Btn_Cansel.get())
    RegistBtn(*cancel, [this](const BoxList&) { OnClickCansel(); });
  const bool free = RescueIsFree();
  if (engine::Node* ad = mAD.get()) ad->setActive(!free);
  if (engine::Node* mark = mFree.get()) mark->setActive(free);
}

void ReBackUI::winLogic(float /*delTime*/) {
  if (!CanRe) return;
  CanRe = false;
  TakeRescue(nextId);
  backWindow(true);
}

void ReBackUI::OnAdSure() {
  if (!RescueIsFree()) {
    // The rewarded advert "时光回溯" grants the rescue once adverts exist.
    BaseDebug::printWarning(
        "ReBackUI.OnAdSure: 时光回溯 needs a rewarded advert, and adverts "
        "are not available yet; no rescue");
    return;
  }
  CanRe = true;
  CountFreeRescue();
}

void ReBackUI::OnClickCansel() {
  RefuseRescue(mDownID);
  backWindow(true);
}

}  // namespace tl
