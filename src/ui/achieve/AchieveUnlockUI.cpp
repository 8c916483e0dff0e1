/*
 * Shows an unlocked achievement with its rewards and steps through the ones queued behind it. Show
 * fills the window for one achievement and remembers it; the OK button confirms that one with the
 * manager and either shows the next or closes the window.
 */
#include "ui/achieve/AchieveUnlockUI.h"

#include <optional>

#include "data/AchievementData.h"
#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "sound/SoundMgr.h"
#include "ui/NodeLookup.h"
#include "ui/achieve/AchievementRewards.h"

namespace tl {

void AchieveUnlockUI::BuildNodes(engine::Node& node) {
  node.createChild("Name").addComponent<engine::Text>();
  node.createChild("Coin").createChild("Num").addComponent<engine::Text>();
  node.createChild("Ach").addComponent<engine::Text>();
  engine::Node& pice = node.createChild("Pice");
  pice.addComponent<engine::Image>();
  pice.createChild("Num").addComponent<engine::Text>();
  node.createChild("Btn_Ok").addComponent<engine::Button>();
}

void AchieveUnlockUI::findNodes() {
  // Only empty handles are looked up, so both DoStart and Show can call this, in either order.
  if (!mName) mName = FindComponent<engine::Text>(*this, "Name");
  if (!mTxtCoin) mTxtCoin = FindComponent<engine::Text>(*this, "Coin/Num");
  if (!mTxtAch) mTxtAch = FindComponent<engine::Text>(*this, "Ach");
  if (!mTxtPice) mTxtPice = FindComponent<engine::Text>(*this, "Pice/Num");
  if (!mImgPice) mImgPice = FindComponent<engine::Image>(*this, "Pice");
  if (!mBtnOK) mBtnOK = FindComponent<engine::Button>(*this, "Btn_Ok");
}

void AchieveUnlockUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
  if (engine::Button* ok = mBtnOK.get()) RegistBtn(*ok, [this](const BoxList&) { OnBtnOK(); });
}

void AchieveUnlockUI::Show(AchievementData& data) {
  // Kept as a plain pointer for OnBtnOK, so the data must outlive its time on screen.
  mData = &data;
  findNodes();
  if (engine::Text* name = mName.get()) name->setText(data.getName());
  ShowRewardParts(node(), RewardParts::Of(data), mTxtCoin.get(), mTxtAch.get(), mTxtPice.get(),
                  mImgPice.get());
}

void AchieveUnlockUI::OnBtnOK() {
  SoundMgr::Ins().PlayEff("Click");
  if (!mData) return;
  const std::optional<AchievementData*> next =
      GlobalData::Ins().GetAchMgr().ConfirmAnnounced(*mData);
  // There are three answers: no value leaves the window as it is, a null pointer closes it, and an
  // achievement is shown next.
  if (!next) return;
  if (!*next) {
    backWindow(true);
    return;
  }
  // The queued achievement that took its place is shown and granted in turn.
  Show(**next);
  (*next)->GetAchRew();
}

}  // namespace tl
