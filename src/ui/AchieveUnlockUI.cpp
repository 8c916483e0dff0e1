/*
 * Fills a reward window for one achievement and moves on to the next queued one when OK is
 * pressed. Show remembers the achievement, turns its reward list into up to three visible parts
 * and hides the rest. OnBtnOK then hands that remembered achievement to the achievement manager,
 * whose answer decides whether the window stays, closes or is filled again. A press before the
 * first Show therefore only plays the click.
 */
#include "ui/AchieveUnlockUI.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "data/AchievementData.h"
#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "sound/SoundMgr.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"

namespace tl {

namespace {

// Shows the part with the text, or hides it when there is no value.
void showPart(engine::Node* part, engine::Text* text, const std::string* value) {
  if (part) part->setActive(value != nullptr);
  if (text && value) text->setText(*value);
}

}  // namespace

// The names and nesting must match the paths in findNodes and the "Coin" lookup in Show.
void AchieveUnlockUI::BuildNodes(engine::Node& node) {
  node.createChild("Name").addComponent<engine::Text>();
  node.createChild("Coin").createChild("Num").addComponent<engine::Text>();
  node.createChild("Ach").addComponent<engine::Text>();
  engine::Node& pice = node.createChild("Pice");
  pice.addComponent<engine::Image>();
  pice.createChild("Num").addComponent<engine::Text>();
  node.createChild("Btn_Ok").addComponent<engine::Button>();
}

// Looks up only handles that are still empty, so DoStart and Show can both call it, in either
// order.
void AchieveUnlockUI::findNodes() {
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
  mData = &data;
  findNodes();
  if (engine::Text* name = mName.get()) name->setText(data.getName());
  std::optional<std::string> points, gold, other;
  int32_t otherParam = 0;
  // Rewards of 10 achievement points and 500 gold give "成就点数+10" and "500"; other stays empty, so
  // the "Pice" part is hidden.
  for (const auto& [param, amount] : data.GetRewData()) {
    if (param == AchievementData::AchPointID) {
      points = fmt::format("成就点数+{}", amount);
    } else if (param == GlobalData::GoldID) {
      gold = std::to_string(amount);
    } else {  // one slot: the last such parameter wins
      other = std::to_string(amount);
      otherParam = param;
    }
  }
  if (engine::Image* icon = mImgPice.get(); icon && other)
    DataImages::SetExParamI(*icon, otherParam);
  engine::Node* coin = FindNode(*this, "Coin");
  showPart(coin, mTxtCoin.get(), gold ? &*gold : nullptr);
  engine::Text* ach = mTxtAch.get();
  engine::Image* pice = mImgPice.get();
  showPart(ach ? &ach->node() : nullptr, ach, points ? &*points : nullptr);
  showPart(pice ? &pice->node() : nullptr, mTxtPice.get(), other ? &*other : nullptr);
}

void AchieveUnlockUI::OnBtnOK() {
  SoundMgr::Ins().PlayEff("Click");
  if (!mData) return;
  // The answer has two levels: no value leaves the window as it is, a null pointer means nothing
  // is queued and closes it, and a real pointer is the next achievement.
  const std::optional<AchievementData*> next =
      GlobalData::Ins().GetAchMgr().ConfirmAnnounced(*mData);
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
