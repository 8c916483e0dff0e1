// AchievementData: one achievement of the account (a row of the page "AccConfig"): a progress
// counter driven by one kind of broadcast, a target, a reward ("Achiveprice" row) and its place
// in a chain. Saved with the achievement manager; a saved achievement whose row is gone keeps its
// state and reads neutral values from the row accessors.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "save/SaveFields.h"

namespace tl {

class UniversData;

class AchievementData {
 public:
  // The global parameter of the achievement points.
  static constexpr int32_t AchPointID = 1001000;

  AchievementData() = default;
  // A new achievement of the row: no progress, not completed.
  explicit AchievementData(const UniversData& data);
  // Re-links the row.
  void Init(const UniversData& data);

  // ---- the row ----
  const UniversData* GetData() const { return mData; }
  std::string getName() const;
  std::string getDescribe() const;
  int32_t typeInt() const;        // "achType": category 1..3
  int32_t broadcastEnum() const;  // "type": the broadcast driving the counter
  int32_t worldID() const;        // "worldID": -1 = general
  int32_t achRewData() const;     // "achID": the reward row in "Achiveprice"
  int32_t downID() const;         // "accID": the next of its chain; -1 = none
  int32_t endCount() const;       // "endCount": the target
  int32_t achInitState() const;   // "initState": -1 alone, 0 first of a chain, 1 later member
  int32_t assignGoodsID() const;  // "goodsID": the world achievement goods of type 111
  bool isCurState() const { return mCurNum >= endCount(); }

  // Global parameter id → amount of the reward, built on first need (an Add counts up, a Dec
  // down, other set types add nothing). A missing reward row is logged and gives no reward.
  const std::map<int32_t, int32_t>& GetRewData();
  // Completes the achievement once: the successor of its chain takes its place, the reward is
  // paid (achievement points upload the score), the announcement opens and the analytics hit
  // point "完成<name>成就" is sent.
  void GetAchRew();

  // ---- saved fields ----
  int16_t mID = 0;
  int32_t mCurNum = 0;
  bool mIsEnd = false;

  // ---- not saved ----
  const UniversData* mData = nullptr;
  bool mIsShowUI = false;  // its announcement has been shown
  std::optional<std::map<int32_t, int32_t>> mRewData;

  static const SaveFieldTable<AchievementData>& saveFields();

 private:
  int32_t rowInt(std::string_view name, int32_t fallback) const;
};

}  // namespace tl
