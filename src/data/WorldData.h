// WorldData: one world a hero can be sent into, built from its "WorldData" row: its page of
// dialog events, start events, in-world calendar and unlock state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveFields.h"

namespace tl {

class BaseEvent;
class UniversData;

class WorldData {
 public:
  // Column names of the world row.
  static constexpr std::string_view WorldEvtName = "worldEvtName";
  static constexpr std::string_view StartTime = "startTime";
  static constexpr std::string_view RoundTime = "roundTime";
  static constexpr std::string_view StartEvts = "startEvts";
  static constexpr std::string_view UnlockGold = "unlockGold";
  // The guided first world: the guide hit points fire only there.
  static constexpr int32_t GuideWorldID = 1000;

  // An empty world, as the save file makes one before assigning its fields.
  WorldData() = default;
  // Unlocked when "unlockGold" is -1; then InitParams.
  explicit WorldData(const UniversData& data);

  // Re-reads the row (fetched by id when missing): event page, round time, start events,
  // start date-time. A "startTime" without six integers raises ParseError naming the row.
  void InitParams();
  void InitAfterLoad() { InitParams(); }

  const UniversData* GetExcelData() const { return mData; }
  const std::vector<int32_t>& GetStartTimes() const { return mStartTimes; }

  // ---- saved fields ----
  int32_t mID = 0;
  int8_t mLoopCount = 0;
  int8_t mWorldState = 0;  // 0 locked, 1 unlocked

  // ---- not saved ----
  int64_t mWorldStartDateTime = 0;  // ticks of the in-world moment at round 0
  int32_t mRoundSec = 0;
  std::string mWorldEvtName;
  std::vector<BaseEvent*> mStartEvts;
  std::vector<int32_t> mStartTimes;
  const UniversData* mData = nullptr;

  static const SaveFieldTable<WorldData>& saveFields();
};

}  // namespace tl
