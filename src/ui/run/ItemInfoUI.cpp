/*
 * Shows one goods as a card and lets the player hold it. The caller runs SetIdx and then Init: the
 * first stores the backpack index and the held state, the second reads that state and fills the
 * card. The hold button passes the index to GameUI::DoHaveGoods, which makes the change.
 */
#include "ui/run/ItemInfoUI.h"

#include <string>
#include <vector>

#include "data/Goods.h"
#include "sound/SoundMgr.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"
#include "ui/TextLines.h"
#include "ui/UIMgr.h"
#include "ui/run/GameUI.h"
#include "ui/run/RunScreen.h"

namespace tl {

void ItemInfoUI::findNodes() {
  if (mFound) return;
  mFound = true;
  FindCard(node());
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

void ItemInfoUI::Init(const Goods& goods, bool howto) {
  // Init may run before DoStart, so it finds the nodes itself; mFound keeps the work to one pass.
  findNodes();
  // Holding is offered only for equipment that is not yet held, and not when howto is set.
  if (engine::Button* have = mBtnHave.get())
    have->node().setActive(goods.IsEquip() && !howto && !isHave);
  ShowCardTexts(goods);
  if (engine::Image* bg = mQualityBg.get()) DataImages::SetBgImage(goods, *bg);
  if (engine::Image* icon = mIcon.get()) DataImages::SetIconImage(goods, *icon);

  std::vector<std::string> lines = goods.GetGoodeProperty();
  // Goods without properties still get one line, the NoProperty text, instead of a blank list.
  if (lines.empty()) lines.emplace_back(NoProperty);
  engine::Node* content = mScrollContent.get();
  engine::Node* templ = mPropertyItem.get();
  if (content && templ) ShowTextLines(*content, *templ, lines);
}

}  // namespace tl
