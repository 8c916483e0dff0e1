// AchievementManager: all achievements of the account, in "AccConfig" order (saved), the lists of
// the achievements shown per world (a chain shows its current member) and the queue of those
// that reached their target and wait to be granted. Its counters follow broadcasts, subscribed
// by Init for as long as the manager lives. Owned by GlobalData.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/BroadcastEnum.h"
#include "app/CallBack.h"
#include "data/AchievementData.h"
#include "save/SaveFields.h"

namespace tl {

class AchievementManager {
 public:
  AchievementManager() = default;
  ~AchievementManager();
  AchievementManager(const AchievementManager&) = delete;
  AchievementManager& operator=(const AchievementManager&) = delete;
  // Takes the saved achievements only (as the save file assigns a loaded manager); the shown
  // lists, the queue and the subscriptions stay with the object that Init built them for.
  AchievementManager(AchievementManager&& other) noexcept;
  AchievementManager& operator=(AchievementManager&& other) noexcept;

  // Links every "AccConfig" row (a new achievement for a row not yet saved), builds the shown
  // lists and subscribes to the counter broadcasts.
  void Init();
  void SetBroadcast();
  // Sets the progress of the shown achievements that broadcast drives, queues those that reached
  // their target and grants the first queued one unless it was announced already.
  void SetAchNumData(int32_t broadcast, const BoxList& param);
  // data replaces the achievement of its id; a chain's successor takes data's place in the
  // shown list of its world.
  void SetAchData(AchievementData& data);

  // The achievement of that id, or nullptr.
  AchievementData* GetAchievement(int32_t id);
  // Queue of achievements that reached their target (the announcement works it off).
  std::vector<AchievementData*>& datas() { return mDatas; }
  // The achievement the announcement shows: the last one granted, or the one that took the place
  // of a confirmed one; none when nothing is announced.
  AchievementData* Announced() const { return mAnnounced; }
  void SetAnnounced(AchievementData* data) { mAnnounced = data; }
  // The player confirms the announcement of shown: it is granted (if it was not) and leaves the
  // queue; the queued achievement that takes its place becomes the announced one and is answered
  // (the caller shows it and grants it), or none once the queue is empty. An achievement that is
  // not queued changes nothing: no answer.
  std::optional<AchievementData*> ConfirmAnnounced(AchievementData& shown);
  // World id → the achievements shown for it.
  std::map<int32_t, std::vector<AchievementData*>>& worldAchList() { return mWorldAchList; }
  // The number of completed achievements.
  int32_t achFinishNum() const;

  // ---- saved field ----
  std::vector<AchievementData> mAchievementDatas;

  static const SaveFieldTable<AchievementManager>& saveFields();

 private:
  void BuildShownLists();
  // The new progress of one shown achievement of world worldID on broadcast.
  void UpdateProgress(AchievementData& data, int32_t broadcast, int32_t worldID,
                      const BoxList& param) const;
  void RemoveBroadcasts();

  std::map<int32_t, std::vector<AchievementData*>> mWorldAchList;
  std::vector<AchievementData*> mDatas;
  AchievementData* mAnnounced = nullptr;
  std::vector<std::pair<BroadcastEnum, CallBackU>> mListeners;
};

}  // namespace tl
