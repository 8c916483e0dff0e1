/*
 * Answers questions about the run, the in-world time, world achievements and gold by reading
 * GlobalData and RunPort afresh on each call, so nothing is cached here and no result goes stale.
 * The world clock is derived from the current world and the current round. The achievement counts
 * share one filter over the goods list, which the id list applies world by world. Gold is read and
 * written through the parameter store of GlobalData, so a change made here has the same side
 * effects as one made there.
 */
#include "data/GameTools.h"

#include <cmath>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsPrice.h"
#include "data/GoodsSystem.h"
#include "engine/Clock.h"
#include "rules/RunPort.h"
#include "rules/ValueTypes.h"
#include "tables/ExcelTools.h"
#include "util/MyTools.h"

namespace tl {

namespace {

constexpr int32_t kWorldAchieveType = 2;
constexpr std::string_view kWorldColumn = "world";

// The held world achievements (type-2 account-wide goods with a positive count) of one world.
template <class Visit>
void forHeldAchieves(int32_t worldID, Visit visit) {
  for (const std::shared_ptr<Goods>& goods : GlobalData::Ins().GetGoodsSys().mGoodsList) {
    // A used-up item can stay in the list with a count of 0, so the count is checked as well as
    // the type.
    if (!goods || goods->getType() != kWorldAchieveType || goods->getNum() <= 0) continue;
    const UniversData* row = goods->GetExcelData();
    if (row && row->HaveInt(kWorldColumn) && row->GetInt(kWorldColumn) == worldID) visit(*goods);
  }
}

// The ids of the rows of "WorldData", in page order.
std::vector<int32_t> worldIDs() {
  std::vector<int32_t> ids;
  if (const ExcelTools::Page* page = ExcelTools::getPageData("WorldData", true)) {
    for (const UniversData& row : *page) ids.push_back(row.getID());
  }
  return ids;
}

}  // namespace

HeroData* GameTools::GetCurHero() {
  return GlobalData::Ins().GetCurHero();
}

WorldData* GameTools::GetCurWorld() {
  return GlobalData::Ins().GetCurWorld();
}

int32_t GameTools::GetCurRound() {
  const RunPort* run = RunPort::Current();
  return run ? run->GetCurRound() : 0;
}

void GameTools::SetRound(SetValueTypeEnum setType, int32_t value) {
  if (RunPort* run = RunPort::Current()) run->SetCurRound(setType, value);
}

// The product is taken in 64 bits before it becomes ticks, so long runs do not overflow. With 60
// seconds a round, round 3 lies 180 seconds after the world start; without a run the round is 0
// and the answer is the start itself.
int64_t GameTools::GetCurTimeSec() {
  const WorldData* world = GetCurWorld();
  if (!world) return 0;
  return world->mWorldStartDateTime + MyTools::SecToWS(int64_t(world->mRoundSec) * GetCurRound());
}

std::string GameTools::GetCurTimeStr() {
  const WorldData* world = GetCurWorld();
  if (!world) return {};
  const engine::LocalDateTime now = engine::localDateFromTicks(GetCurTimeSec());
  // Indices 0 to 5 stand for year, month, day, hour, minute and second. A list {0, -1, 0} hides
  // the month only, because parts beyond its end count as shown.
  const std::vector<int32_t>& shown = world->GetStartTimes();
  // Parts whose "startTime" number is negative are hidden; with none hidden this is the full
  // date-time.
  const auto isShown = [&](size_t part) { return part >= shown.size() || shown[part] >= 0; };
  std::string text;
  const auto datePart = [&](size_t part, int value) {
    if (!isShown(part)) return;
    if (!text.empty()) text += "/";
    text += std::to_string(value);
  };
  datePart(0, now.mYear);
  datePart(1, now.mMonth);
  datePart(2, now.mDay);
  if (isShown(3)) {
    if (!text.empty()) text += " ";
    text += MyTools::fillNumberD2(now.mHour);
  }
  if (isShown(4)) text += ":" + MyTools::fillNumberD2(now.mMinute);
  if (isShown(5)) text += ":" + MyTools::fillNumberD2(now.mSecond);
  return text;
}

int32_t GameTools::GetPriceGold(const GoodsPrice& price) {
  static constexpr int32_t kGoldLocation[] = {
      static_cast<int32_t>(StdValueTypeEnum::GlobalExParamInt), GlobalData::GoldID};
  return MyTools::roundToInt(price.GetPriceValue(kGoldLocation));
}

// The unit price is rounded before it is multiplied: 3 items at 2.4 give 3 × 2 = 6, not 7. Null
// entries leave the caller's list too.
int32_t GameTools::GetSellGoldFromGoodsList(std::vector<std::shared_ptr<Goods>>& goodsList) {
  int32_t gold = 0;
  std::erase_if(goodsList, [&](const std::shared_ptr<Goods>& goods) {
    GoodsPrice* price = goods ? goods->GetSellPrice() : nullptr;
    if (!price) return true;
    gold += goods->getNum() * GetPriceGold(*price);
    return false;
  });
  return gold;
}

std::vector<int32_t> GameTools::GetAllAchieveIDList() {
  std::vector<int32_t> ids;
  for (const int32_t world : worldIDs()) {
    forHeldAchieves(world, [&](const Goods& goods) { ids.push_back(goods.mID); });
  }
  return ids;
}

int32_t GameTools::GetAllWorldAchieve() {
  return static_cast<int32_t>(GetAllAchieveIDList().size());
}

// Counts goods entries, not their amounts: one entry with a count of 3 adds 1.
int32_t GameTools::GetWorldAchieve(int32_t worldID) {
  if (worldID < 0) return GetAllWorldAchieve();
  int32_t count = 0;
  forHeldAchieves(worldID, [&](const Goods&) { ++count; });
  return count;
}

int32_t GameTools::GetGold() {
  return GlobalData::Ins().GetExParamI(GlobalData::GoldID);
}

void GameTools::SetGlobalGold(SetValueTypeEnum setType, int32_t value) {
  GlobalData::Ins().SetExParamI(GlobalData::GoldID, value, setType);
}

bool GameTools::IsGold(int32_t id) {
  return id == GlobalData::GoldID;
}

}  // namespace tl
