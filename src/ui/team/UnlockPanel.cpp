/*
 * Shows what an unlock costs and runs the two ways of getting it, leaving the result to the
 * derived class. ShowPanel fills the texts, has ShowCosts lay out the price rows and binds the
 * buttons. A press on "Btn_OK" goes through PayAll to OnPaid; a press on "Btn_AD" starts an advert
 * whose completion leads to OnAdvertWatched. The price is remembered by id between showing and
 * paying.
 */
#include "ui/team/UnlockPanel.h"

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "data/GlobalData.h"
#include "data/GoodsBuy.h"
#include "data/GoodsSystem.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/DataImages.h"
#include "ui/NodeLookup.h"
#include "ui/setup/SetupPictures.h"

namespace tl {

void UnlockPanel::DoStart() {
  BaseWindow::DoStart();
  findNodes();
}

void UnlockPanel::findNodes() {
  if (mFound) return;
  mFound = true;
  mTxtName = FindComponent<engine::Text>(*this, "Level");
  mTxtDescribe = FindComponent<engine::Text>(*this, "DNAInfo");
  mTxtCoin = FindComponent<engine::Text>(*this, "Btn_OK/Coin/Txt");
  mTxtCurr = FindComponent<engine::Text>(*this, "Btn_OK/Curr/Txt");
  mTxtAD = FindComponent<engine::Text>(*this, "Btn_AD/Txt");
  mIcon = FindComponent<engine::Image>(*this, "Icon");
  mImgCurr = FindComponent<engine::Image>(*this, "Btn_OK/Curr");
  // Saved now because ShowCosts may put a currency's own picture into this image; the template's
  // mark is needed again for currencies without one.
  if (const engine::Image* mark = mImgCurr.get()) mMarkSprite = mark->sprite();
  mBtnOK = FindComponent<engine::Button>(*this, "Btn_OK");
  mBtnAD = FindComponent<engine::Button>(*this, "Btn_AD");
  mClose = FindComponent<engine::Button>(*this, "Close");
  if (engine::Button* close = mClose.get()) {
    RegistBtn(*close, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
}

void UnlockPanel::ShowPanel(std::string_view name, std::string_view describe, bool unlocked,
                            const GoodsBuy* price, int32_t watched, int32_t needed) {
  findNodes();
  if (engine::Text* text = mTxtName.get()) text->setText(std::string(name));
  if (engine::Text* text = mTxtDescribe.get()) text->setText(std::string(describe));
  engine::Button* ok = mBtnOK.get();
  engine::Button* ad = mBtnAD.get();
  // Returns without touching the old price id or listeners; with both buttons hidden, they are not
  // reachable by a press.
  if (unlocked) {
    if (ok) ok->node().setActive(false);
    if (ad) ad->node().setActive(false);
    return;
  }

  // Only the id is kept, and PayAll looks the price up again when the button is pressed.
  mPriceID = price ? price->getID() : -1;
  const bool priced = ShowCosts(price);
  if (ok) {
    ok->node().setActive(priced);
    // The panel can be filled more than once. Without this, listeners would pile up and one press
    // could pay several times.
    ok->removeAllListeners();
    RegistBtn(*ok, [this](const BoxList&) {
      if (PayAll()) OnPaid();
    });
  }

  if (ad) {
    ad->node().setActive(needed > 0);
    ad->removeAllListeners();
    // The advert may complete after the window has closed.
    const engine::Handle<UnlockPanel> self(this);
    RegistBtn(*ad, [self](const BoxList&) {
      UnlockPanel* panel = self.get();
      if (!panel) return;
      SoundMgr::Ins().PlayEff("Click");
      // The handle is resolved a second time when the advert completes, because the panel that was
      // alive at the press may be gone by then. The advert's name is read now, while the panel is
      // known to exist.
      SDKManager::Ins().PlayerAdvertisement(
          [self] {
            if (UnlockPanel* shown = self.get()) shown->OnAdvertWatched();
          },
          panel->AdvertName());
    });
  }
  if (needed > 0) ShowAdvertCount(watched, needed);
}

void UnlockPanel::ShowAdvertCount(int32_t watched, int32_t needed) {
  if (engine::Text* text = mTxtAD.get())
    text->setText(fmt::format("{}{}/{}", AdvertLabel, watched, needed));
}

bool UnlockPanel::ShowCosts(const GoodsBuy* price) {
  const std::vector<GoodsBuy::SpendCost> costs =
      price ? price->GetSpendCosts() : std::vector<GoodsBuy::SpendCost>();

  // Clears the rows cloned for the price shown before, so that they do not mix with the new ones.
  // The template rows are kept and merely hidden until a cost needs them.
  for (const auto& row : mExtraRows)
    if (engine::Node* node = row.get()) node->destroy();
  mExtraRows.clear();
  engine::Text* coinText = mTxtCoin.get();
  engine::Text* currText = mTxtCurr.get();
  engine::Node* coinRow = coinText ? coinText->node().parent() : nullptr;
  engine::Node* currRow = currText ? currText->node().parent() : nullptr;
  if (coinRow) coinRow->setActive(false);
  if (currRow) currRow->setActive(false);

  // The first cost of a kind fills its template row, every later one a copy of it.
  bool coinUsed = false;
  bool currUsed = false;
  // Two gold costs and one other give three rows: the first gold cost fills "Coin", the second a
  // clone named "Coin1", and the other currency fills "Curr".
  for (const GoodsBuy::SpendCost& cost : costs) {
    const bool gold = cost.mID == GoldID;
    engine::Node* templ = gold ? coinRow : currRow;
    if (!templ) continue;
    bool& used = gold ? coinUsed : currUsed;
    engine::Node* row = templ;
    if (used) {
      const auto copies = TransformTools::cloneNodes(*templ, 1, templ->parent());
      if (copies.empty()) continue;
      row = copies.front();
      // The number comes from the extra rows of both kinds together, so a clone of "Curr" made
      // after "Coin1" is named "Curr2".
      row->setName(fmt::format("{}{}", templ->name(), mExtraRows.size() + 1));
      mExtraRows.emplace_back(row);
    }
    used = true;
    row->setActive(true);
    if (engine::Text* text = FindComponent<engine::Text>(*row, "Txt"))
      text->setText(fmt::format("{}", cost.mNum));
    if (!gold) {
      if (engine::Image* icon = row->getComponent<engine::Image>()) {
        ShowPicture(*icon, "Goods/" + cost.mIcon);
        if (!icon->enabled()) {
          // No picture of its own: the template's mark in the currency's colour.
          icon->setSprite(mMarkSprite);
          icon->setColor(DataImages::CurrencyMark(cost.mID));
          icon->setEnabled(true);
        }
      }
    }
  }
  // Answers by the costs, not by the rows drawn. A null price has no costs, so the answer is false
  // and ShowPanel hides "Btn_OK".
  return !costs.empty();
}

bool UnlockPanel::PayAll() {
  const GoodsBuy* price = GlobalData::Ins().GetGoodsSys().getGoodsBuyByID(mPriceID);
  // Covers an id of -1 or one without a price as well as too little currency. Affordability is
  // judged at the press, not when the panel was filled, and DoBuy is reached only after this
  // check.
  if (!price || !price->EnoughBuy()) {
    SoundMgr::Ins().PlayEff("Click");
    if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->showTips(NotEnoughTip, 1);
    return false;
  }
  SoundMgr::Ins().PlayEff("buy");
  price->DoBuy();
  return true;
}

}  // namespace tl
