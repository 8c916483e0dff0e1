/*
 * Derives a world's unsaved values from its table row. Both the row constructor and InitAfterLoad
 * end in InitParams, which throws when the row, the event manager it needs or a well-formed start
 * time is absent. Only the id, loop count and unlock state are saved.
 */
#include "data/WorldData.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "rules/EventMgr.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"
#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// The moment of the six "startTime" numbers; parts left out (negative or zero) take the first
// of their range.
int64_t startTicks(const std::vector<int32_t>& t) {
  // Reads indexes 0 to 5 unchecked, so the caller must pass six numbers. {0, 0, 0, 8, 30, 0}
  // becomes 2000-01-01 08:30:00.
  return engine::ticksFromLocalDate(t[0] <= 0 ? 2000 : t[0], std::max(t[1], 1), std::max(t[2], 1),
                                    std::max(t[3], 0), std::max(t[4], 0), std::max(t[5], 0));
}

}  // namespace

WorldData::WorldData(const UniversData& data) : mID(data.getID()), mData(&data) {
  // Decided only here: a loaded world keeps its saved state, because InitParams does not look at
  // the price.
  if (data.GetInt(UnlockGold) == -1) mWorldState = 1;
  InitParams();
}

void WorldData::InitParams() {
  if (!mData) mData = ExcelTools::getUDataByID(ExcelPageName::WorldData, mID);
  if (!mData) {
    throw MissingKeyError(fmt::format("WorldData.InitParams 无对应世界! id:{}", mID));
  }
  mWorldEvtName = std::string(mData->getString(WorldEvtName));
  mRoundSec = mData->GetInt(RoundTime);

  // Cleared first, so that a repeated call on a row without start events leaves none behind.
  mStartEvts.clear();
  const std::span<const int32_t> startEvts = mData->getIntArray(StartEvts);
  if (!startEvts.empty()) {
    // The event manager is needed only by rows that list start events; other worlds can be built
    // before it exists.
    EventMgr* events = EventMgr::Ins();
    if (!events)
      throw MissingKeyError(fmt::format("WorldData.InitParams 事件表未初始化! id:{}", mID));
    mStartEvts = events->GetEvtArray(startEvts);
  }

  const std::string where = fmt::format("WorldData.InitParams 世界:{} {}:", mID, StartTime);
  const std::string_view text = mData->getString(StartTime);
  std::optional<std::vector<int32_t>> times;
  try {
    times = MyTools::getIntArrayByStrArray(MyTools::splitStrToArray(text, "/"));
  } catch (const ParseError& e) {
    throw ParseError(where + std::string(text) + " " + e.what());
  }
  if (!times || times->size() != 6) {
    throw ParseError(where + std::string(text) + " 需要6个整数");
  }
  // The numbers stay as written in the row; defaults for omitted parts enter only the tick value.
  mStartTimes = std::move(*times);
  mWorldStartDateTime = startTicks(mStartTimes);
}

const SaveFieldTable<WorldData>& WorldData::saveFields() {
  static const SaveFieldTable<WorldData> table(
      "WorldData", {field("mID", &WorldData::mID), field("mLoopCount", &WorldData::mLoopCount),
                    field("mWorldState", &WorldData::mWorldState)});
  return table;
}

}  // namespace tl
