/*
 * Grants a rescue in two steps: a tap, or the advert's callback, only sets CanRe, and the next
 * winLogic runs the rescue event and closes the window. A refusal acts at once. Both paths read
 * the ids stored by SetNextId, so the opener has to set them before a button is used.
 */
#include "ui/run/ReBackUI.h"

#include "run/RunRescue.h"
#include "services/SDKManager.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/run/RunScreen.h"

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
  if (!LoadedGameData()) return;
  const bool free = RescueIsFree();
  if (engine::Node* ad = mAD.get()) ad->setActive(!free);
  if (engine::Node* mark = mFree.get()) mark->setActive(free);
}

void ReBackUI::winLogic(float /*delTime*/) {
  if (!CanRe) return;
  // Cleared before the event runs, so one grant leads to one rescue even if another frame comes
  // before the window is gone.
  CanRe = false;
  TakeRescue(nextId);
  backWindow(true);
}

void ReBackUI::OnAdSure() {
  // A rescue already granted runs at the next frame: a second tap before then asks for nothing
  // more (and counts no second free rescue).
  if (CanRe) return;
  if (!RescueIsFree()) {
    // The advert can outlast the window; the callback therefore keeps a handle and grants nothing
    // once it no longer resolves.
    const engine::Handle<ReBackUI> self(this);
    SDKManager::Ins().PlayerAdvertisement(
        [self] {
          if (ReBackUI* window = self.get()) window->CanRe = true;
        },
        "时光回溯");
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
