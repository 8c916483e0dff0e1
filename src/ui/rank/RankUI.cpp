/*
 * Shows the ranking from one JSON copy. OpenRanking adds the window and calls Show, whose first
 * call runs Init for the nodes, the own row and the buttons; Show then turns the list into rows.
 * Fields are read through member and ValueText, so a missing one becomes an empty text. ShowName
 * lays the chosen name over the own row and is also called by NameInputUI after a rename.
 */
#include "ui/rank/RankUI.h"

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/rank/RankItem.h"

namespace tl {

namespace {

// The member of an object, or null when the value is no object or lacks it.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
  // A shared null lets lookups be chained: the fields of a missing "myRank" are simply null too.
  // The result may refer into the argument, which must outlive it.
  static const nlohmann::json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

}  // namespace

std::string RankUI::ValueText(const nlohmann::json& value) {
  // Handled before dump, which would wrap a string in quotes.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null() || value.is_discarded()) return {};
  return value.dump();
}

RankUI* RankUI::OpenRanking() {
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (!ui) return nullptr;
  auto* rank = dynamic_cast<RankUI*>(ui->addWindowToMiddleLayer(UINames::Rank_UI, -1));
  if (rank) rank->Show();
  HttpManager::Ins().HttpEventHitPoint(OpenEvent);
  return rank;
}

void RankUI::Init() {
  mInited = true;
  data = HttpManager::Ins().mAchTopData;
  mItem = FindComponent<RankItem>(*this, "RankList/Viewport/Content/RankItem");
  // The template itself stays hidden; Show fills copies of it.
  if (RankItem* templ = mItem.get()) templ->node().setActive(false);
  mPalyerItem = FindComponent<RankItem>(*this, "RankItem");
  if (RankItem* own = mPalyerItem.get()) {
    const nlohmann::json& mine = member(data, "myRank");
    std::string rank = ValueText(member(mine, "index"));
    // "7" stays as it is, while "0", an empty text or "abc" becomes NotRanked.
    if (!RankItem::IsDecimal(rank) || rank == "0") rank = std::string(NotRanked);
    own->Show(ValueText(member(mine, "nickname")), ValueText(member(mine, "score")), rank);
  }
  mBtnAD = FindComponent<engine::Button>(*this, "Btn_ReName");
  if (engine::Button* rename = mBtnAD.get())
    RegistBtn(*rename, [this](const BoxList&) { OnClickAD(); });
  mBtnClose = FindComponent<engine::Button>(*this, "Btn_Back");
  if (engine::Button* back = mBtnClose.get()) {
    RegistBtn(*back, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
  const GlobalData& global = GlobalData::Ins();
  // After the store login the name is the store account's; the service's nickname stands.
  const bool storeLogin = global.misLoding == 1;
  if (engine::Button* rename = mBtnAD.get()) rename->node().setActive(!storeLogin);
  // Runs after own->Show so that the chosen name replaces the service's nickname; score and rank
  // stay.
  if (!storeLogin && !global.mName.empty()) ShowName();
}

void RankUI::Show() {
  if (!mInited) Init();
  const nlohmann::json& list = member(data, "worldRank");
  // Pointers into data, valid only while data is unchanged. Dropping non-objects here keeps the
  // visible rows free of gaps.
  std::vector<const nlohmann::json*> entries;
  if (list.is_array())
    for (const nlohmann::json& entry : list)
      if (entry.is_object()) entries.push_back(&entry);
  if (const RankItem* templ = mItem.get())
    TransformTools::GrowList(mItemList, *templ, entries.size());
  // Runs over the rows, not the entries: with 5 rows and 3 entries, rows 3 and 4 are hidden.
  for (size_t i = 0; i < mItemList.size(); ++i) {
    RankItem* row = mItemList[i].get();
    if (!row) continue;
    row->node().setName(fmt::format("RankItem{}", i));
    row->node().setActive(i < entries.size());
    if (i >= entries.size()) continue;
    const nlohmann::json& entry = *entries[i];
    row->Show(ValueText(member(entry, "nickname")), ValueText(member(entry, "score")),
              ValueText(member(entry, "index")));
    // Must follow Show, which stores the rank text used here. The medal goes by list position, not
    // by the rank's value.
    if (i < MedalColours.size()) row->ChangText(MedalColours[i]);
  }
}

void RankUI::OnClickAD() {
  SoundMgr::Ins().PlayEff("Click");
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToTopLayer(UINames::NameInput_UI, -1);
}

void RankUI::ShowName() {
  const std::string& name = GlobalData::Ins().mName;
  if (RankItem* own = mPalyerItem.get()) own->Show(name);
  if (RankItem* cache = mCacheItem.get()) cache->Show(name);
}

}  // namespace tl
