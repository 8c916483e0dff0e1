/*
 * Reads an achievement's fixed properties from its table row on demand and pays its reward once.
 * The accessors go through the linked row and fall back to neutral values, so an achievement
 * without a row stays usable. Completion runs in GetAchRew: it builds the cached reward, lets the
 * manager move the chain on, adds the amounts to the global parameters, then opens the
 * announcement. Only the id, the counter and the completed flag are saved, so the row must be
 * linked again through Init after loading.
 */
#include "data/AchievementData.h"

#include <fmt/format.h>

#include "app/AnalyticsPort.h"
#include "app/BaseObj.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/AchievementManager.h"
#include "data/AchievementView.h"
#include "data/GlobalData.h"
#include "data/RowCells.h"
#include "rules/ValueTools.h"
#include "rules/ValueTypes.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"

namespace tl {

using rowcells::element;

// The id is kept in 16 bits, so row ids of this page must fit in an int16_t for the later lookups
// by id to match.
AchievementData::AchievementData(const UniversData& data)
    : mID(static_cast<int16_t>(data.getID())), mData(&data) {}

void AchievementData::Init(const UniversData& data) {
  mData = &data;
}

int32_t AchievementData::rowInt(std::string_view name, int32_t fallback) const {
  return rowcells::intOr(mData, name, fallback);
}

std::string AchievementData::getName() const {
  return rowcells::stringOr(mData, "name");
}
std::string AchievementData::getDescribe() const {
  return rowcells::stringOr(mData, "describe");
}
int32_t AchievementData::typeInt() const {
  return rowInt("achType", 0);
}
int32_t AchievementData::broadcastEnum() const {
  return rowInt("type", 0);
}
int32_t AchievementData::worldID() const {
  return rowInt("worldID", -1);
}
int32_t AchievementData::achRewData() const {
  return rowInt("achID", -1);
}
int32_t AchievementData::downID() const {
  return rowInt("accID", -1);
}
// A lost row never completes.
int32_t AchievementData::endCount() const {
  return rowInt("endCount", INT32_MAX);
}
int32_t AchievementData::achInitState() const {
  return rowInt("initState", -1);
}
int32_t AchievementData::assignGoodsID() const {
  return rowInt("goodsID", -1);
}

const std::map<int32_t, int32_t>& AchievementData::GetRewData() {
  if (mRewData) return *mRewData;
  // The empty map is stored before the row is looked up, so a missing reward is logged once and
  // later calls return the cached empty map.
  mRewData.emplace();
  const UniversData* row = ExcelTools::getUDataByID(ExcelPageName::Achiveprice, achRewData());
  if (!row) {
    BaseDebug::printError(fmt::format("AchievementData.GetRewData 无对应奖励! 成就id:{} 奖励id:{}",
                                      mID, achRewData()));
    return *mRewData;
  }
  const List2View<int32_t> locations = rowcells::intArray2(row, ValueTools::PropertyLocationParams);
  const List2View<int32_t> sources = rowcells::intArray2(row, ValueTools::PropertyValueParams);
  const std::span<const int32_t> setTypes = rowcells::intArray(row, "setTypes");
  // The three arrays are read in parallel, and the shortest one sets the number of entries, so a
  // row with uneven columns is not read past an end.
  const size_t count = std::min({locations.size(), sources.size(), setTypes.size()});
  for (size_t i = 0; i < count; ++i) {
    const auto setType = static_cast<SetValueTypeEnum>(setTypes[i]);
    // Entries for the same parameter add up: an Add of 5 and a Dec of 2 give 3. Another set type
    // contributes 0 but still creates the parameter's entry.
    const int32_t sign = setType == SetValueTypeEnum::Add   ? 1
                         : setType == SetValueTypeEnum::Dec ? -1
                                                            : 0;
    (*mRewData)[element(locations[i], 1)] += sign * element(sources[i], 1);
  }
  return *mRewData;
}

void AchievementData::GetAchRew() {
  // The flag is set before anything is paid or opened, so a second call, even one made from within
  // the steps below, returns at once and cannot pay twice.
  if (mIsEnd) return;
  mIsEnd = true;
  mIsShowUI = true;
  // Called for its effect: it fills mRewData, which the loop below dereferences.
  GetRewData();
  GlobalData& global = GlobalData::Ins();
  global.GetAchMgr().SetAchData(*this);
  AnalyticsPort* analytics = AnalyticsPort::Get();
  for (const auto& [param, amount] : *mRewData) {
    global.SetExParamI(param, amount, SetValueTypeEnum::Add);
    if (param == AchPointID && analytics) analytics->UploadAchievementPoints();
  }
  // Recorded before the window is requested, so the manager already knows the achievement when the
  // watchers and the window run.
  global.GetAchMgr().SetAnnounced(this);
  // The cast gives null when no window manager answers, the window could not be built or it is of
  // another type. The reward stays paid and only the display is skipped.
  if (auto* view = dynamic_cast<AchievementView*>(
          WindowPort::Open(UINames::TOP_LAYER, UINames::AchieveUnlock_UI, -1)))
    view->Show(*this);
  if (analytics) analytics->EventHitPoint("完成" + getName() + "成就");
}

const SaveFieldTable<AchievementData>& AchievementData::saveFields() {
  static const SaveFieldTable<AchievementData> table(
      "AchievementData",
      {field("mID", &AchievementData::mID), field("mCurNum", &AchievementData::mCurNum),
       field("mIsEnd", &AchievementData::mIsEnd)});
  return table;
}

}  // namespace tl
