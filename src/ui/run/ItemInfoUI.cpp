#include "ui/run/ItemInfoUI.h"

#include <string>
#include <vector>

#include "app/TransformTools.h"
#include "data/Goods.h"
#include "sound/SoundMgr.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"
#include "ui/UIMgr.h"
#include "ui/run/GameUI.h"
#include "ui/run/RunScreen.h"

namespace tl {

void ItemInfoUI::findNodes() {
  if (mFound) return;
  mFound = true;
  mQualityTxt = FindComponent<engine::Text>(*this, "Quality");
  mQualityBg = FindComponent<engine::Image>(*this, "QualityBg");
  mIcon = FindComponent<engine::Image>(*this, "QualityBg/Icon");
  mNameTxt = FindComponent<engine::Text>(*this, "Name");
  mSkillInfo = FindComponent<engine::Text>(*this, "SkillInfo");
  mScrollContent = FindNode(*this, "ScrollView/Viewport/Content");
  mPropertyItem = FindNode(*this, "ScrollView/Viewport/Content/BonusText");
  mBtnHave = FindComponent<engine::Button>(*this, "BtnHave");
  mBtnOk = FindComponent<engine::Button>(*this, "BtnOk");
}

void ItemInfoUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
  if (engine::Button* ok = mBtnOk.get()) {
    RegistBtn(*ok, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
  if (engine::Button* have = mBtnHave.get()) {
    RegistBtn(*have, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      const auto* ui = dynamic_cast<const UIMgr*>(BaseUIMgr::Ins());
      if (auto* game = dynamic_cast<GameUI*>(ui ? ui->getGameUI() : nullptr))
        game->DoHaveGoods(idx);
      backWindow(true);
    });
  }
}

void ItemInfoUI::SetIdx(int32_t id, bool have) {
  idx = id;
  isHave = have;
}

engine::Node* ItemInfoUI::propertyLine(size_t i) {
  engine::Node* templ = mPropertyItem.get();
  if (!templ) return nullptr;
  if (i == 0) return templ;
  const std::vector<engine::Node*> copies =
      TransformTools::cloneNodes(*templ, 1, mScrollContent.get());
  return copies.empty() ? nullptr : copies.front();
}

void ItemInfoUI::Init(const Goods& goods, bool howto) {
  findNodes();
  if (engine::Button* have = mBtnHave.get())
    have->node().setActive(goods.IsEquip() && !howto && !isHave);
  if (engine::Text* name = mNameTxt.get()) name->setText(goods.getName());
  if (engine::Text* quality = mQualityTxt.get()) quality->setText(goods.GetQualityName());
  if (engine::Text* info = mSkillInfo.get()) info->setText(goods.getDescribe());
  if (engine::Image* bg = mQualityBg.get()) DataImages::SetBgImage(goods, *bg);
  if (engine::Image* icon = mIcon.get()) DataImages::SetIconImage(goods, *icon);

  // Lines of an earlier goods go first; the template stays for the first line.
  if (engine::Node* content = mScrollContent.get()) {
    for (size_t i = content->childCount(); i-- > 0;) {
      engine::Node* line = content->child(i);
      if (line != mPropertyItem.get()) line->destroy();
    }
  }
  std::vector<std::string> lines = goods.GetGoodeProperty();
  if (lines.empty()) lines.emplace_back(NoProperty);
  for (size_t i = 0; i < lines.size(); ++i)
    if (engine::Node* line = propertyLine(i)) SetItemText(*line, "", std::move(lines[i]));
}

}  // namespace tl
