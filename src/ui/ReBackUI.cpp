/*
 * Shows the rescue offer and carries out the player's answer. DoStart finds the nodes that
 * BuildNodes creates and wires both buttons. Accepting only sets CanRe; the next winLogic sees it,
 * takes the rescue with nextId and closes the window. Cancelling refuses with mDownID and closes
 * at once. Both ids come from SetNextId, which must therefore run before a button is answered.
 */
#include "ui/ReBackUI.h"

#include "run/RunRescue.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

engine::Button* buttonAt(engine::Node& root, std::string_view path) {
  engine::Node* node = root.find(path);
  return node ? node->getComponent<engine::Button>() : nullptr;
}

}  // namespace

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
  Btn_Cansel = buttonAt(node(), "BG/BtnSq");
  Btn_Sure = buttonAt(node(), "BG/BtnRew");
  if (engine::Button* sure = Btn_Sure.get()) {
    mAD = sure->node().findChild("AD");
    mFree = sure->node().findChild("Free");
    RegistBtn(*sure, [this](const BoxList&) { OnAdSure(); });
  }
  if (engine::Button* cancel = Btn_Cansel.get())
    RegistBtn(*cancel, [this](const BoxList&) { OnClickCansel(); });
  // Exactly one of the two marks is shown. OnAdSure asks RescueIsFree again on the click, so the
  // mark does not decide anything.
  const bool free = RescueIsFree();
  if (engine::Node* ad = mAD.get()) ad->setActive(!free);
  if (engine::Node* mark = mFree.get()) mark->setActive(free);
}

void ReBackUI::winLogic(float /*delTime*/) {
  if (!CanRe) return;
  // Cleared before the rescue is taken, so one acceptance leads to one TakeRescue.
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
