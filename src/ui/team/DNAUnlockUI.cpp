/*
 * Unlocks a gene for a hero, by payment or by adverts. Show keeps the two ids and fills the panel;
 * OnPaid goes straight on to SetShowDNAUI, while DNAADPrice gets there only once enough adverts
 * are counted. SetShowDNAUI records the unlock, refreshes the gene list, announces the change and
 * closes.
 */
#include "ui/team/DNAUnlockUI.h"

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "services/HttpManager.h"
#include "ui/BaseUIMgr.h"
#include "ui/setup/SetupPictures.h"
#include "ui/team/DNAUI.h"
#include "ui/team/TeamNames.h"

namespace tl {

namespace {

int32_t advertsNeeded(const Goods& goods) {
  return rowcells::intOr(goods.GetExcelData(), "ADNum", 0);
}

}  // namespace

HeroData* DNAUnlockUI::hero() const {
  return GlobalData::Ins().GetHero(ItDHero);
}

Goods* DNAUnlockUI::goods() const {
  return GlobalData::Ins().GetGoodsSys().FindSaveGoods(ItDGoods);
}

std::string_view DNAUnlockUI::AdvertName() const {
  return TeamNames::GeneAdvert;
}

void DNAUnlockUI::Show(Goods& goods, bool isUnlock, HeroData& hero) {
  findNodes();
  ItDHero = hero.mID;
  ItDGoods = goods.mID;
  ShowGoodsPictures(goods, nullptr, mIcon.get());
  ShowPanel(goods.mName, goods.mDescribe, isUnlock, goods.getBuySpend(), goods.mADNum,
            advertsNeeded(goods));
}

void DNAUnlockUI::OnPaid() {
  if (const std::string_view name = TeamNames::GeneBought(ItDGoods); !name.empty())
    HttpManager::Ins().HttpEventHitPoint(name);
  SetShowDNAUI();
}

void DNAUnlockUI::DNAADPrice() {
  Goods* gene = goods();
  if (!gene) return;
  // The count lives in the goods record, which Show reads, so progress is kept when the panel is
  // reopened. With 3 needed, adverts 1 and 2 update the text and the third unlocks.
  gene->mADNum = static_cast<int8_t>(gene->mADNum + 1);
  const int32_t needed = advertsNeeded(*gene);
  if (gene->mADNum < needed) {
    ShowAdvertCount(gene->mADNum, needed);
    return;
  }
  SetShowDNAUI();
}

void DNAUnlockUI::SetShowDNAUI() {
  HeroData* owner = hero();
  Goods* gene = goods();
  if (!owner || !gene) return backWindow(true);
  const auto entry = owner->mDNAGoodsList.find(gene->mID);
  // A gene already unlocked, or not this hero's, just closes the window, so a repeated call
  // neither adds goods nor counts twice.
  if (entry == owner->mDNAGoodsList.end() || entry->second) return backWindow(true);
  // Set before DNAUI::Show below, which reads this flag to choose the next clickable gene.
  entry->second = true;
  gene->addNum(1);
  owner->DNAUnLock(*gene);
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (auto* genes = dynamic_cast<DNAUI*>(ui->getDicWindow(UINames::DNA_UI))) genes->Show(*owner);
  GlobalData& data = GlobalData::Ins();
  data.mNpcUPNum = static_cast<int16_t>(data.mNpcUPNum + 1);
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::NpcDNAUpEvent);
  backWindow(true);
}

}  // namespace tl
