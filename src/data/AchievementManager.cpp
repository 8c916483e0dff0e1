/*
 * Keeps the account's achievements, counts their progress from broadcasts and queues the completed
 * ones for announcement. Init links saved entries to table rows, then builds the shown lists, then
 * subscribes. From there each broadcast passes through SetAchNumData to the shown achievements it
 * drives, and those that reach their target wait in mDatas. The front of that queue is granted
 * directly, the others as ConfirmAnnounced reaches them. The shown lists, the queue and mAnnounced
 * hold raw pointers into mAchievementDatas, so they must be rebuilt or cleared when that container
 * is replaced.
 */
#include "data/AchievementManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"

namespace tl {

namespace {

// The broadcasts that drive counters, in the order they are subscribed.
constexpr BroadcastEnum kCounterBroadcasts[] = {
    BroadcastEnum::CoinCountEvent,      BroadcastEnum::GameEndEvent,
    BroadcastEnum::GemLevelEvent,       BroadcastEnum::NpcDNAUpEvent,
    BroadcastEnum::NpcPropertyNumEvent, BroadcastEnum::NpcUnLockEvent,
    BroadcastEnum::NpcUseGoodsEvent,    BroadcastEnum::PartGameEndEvent,
    BroadcastEnum::PartGameStartEvent,  BroadcastEnum::UseCoinCountEvent,
    BroadcastEnum::GameEndAssignEvent,
};

// The first argument of a broadcast as an int; none when it has no number first.
std::optional<int32_t> firstInt(const BoxList& param) {
  // A wide integer is narrowed without a range check, while a float is checked first and then
  // loses its fraction: 3.7 gives 3.
  if (param.empty()) return std::nullopt;
  if (const auto* value = std::get_if<int32_t>(&param[0])) return *value;
  if (const auto* value = std::get_if<int64_t>(&param[0])) return static_cast<int32_t>(*value);
  const auto* value = std::get_if<float>(&param[0]);
  // Written as a negated "less than" because every comparison with NaN is false, so NaN is refused
  // too. The bound lies just under the int32_t maximum of 2147483647, which keeps the cast below
  // defined.
  if (!value || !(std::fabs(*value) < 2e9f)) return std::nullopt;  // NaN or beyond an int
  return static_cast<int32_t>(*value);
}

}  // namespace

// The listeners capture this, so they have to leave the bus before the object goes.
AchievementManager::~AchievementManager() {
  RemoveBroadcasts();
}

// Only the achievements move. The other's listeners captured its address and stay with it, so the
// new manager has no subscriptions or shown lists until Init runs.
AchievementManager::AchievementManager(AchievementManager&& other) noexcept
    : mAchievementDatas(std::move(other.mAchievementDatas)) {}

// Everything that pointed into the old achievements is dropped. This manager's own subscriptions
// stay valid, as its address is unchanged, but they find nothing to update until the shown lists
// are built again.
AchievementManager& AchievementManager::operator=(AchievementManager&& other) noexcept {
  mAchievementDatas = std::move(other.mAchievementDatas);
  mWorldAchList.clear();
  mDatas.clear();
  mAnnounced = nullptr;
  return *this;
}

// ---- start-up ----------------------------------------------------------------------------------

void AchievementManager::Init() {
  if (const ExcelTools::Page* page = ExcelTools::getPageData(ExcelPageName::AccConfig)) {
    for (const UniversData& row : *page) {
      // A saved achievement keeps its counter and completed flag and is only linked to its row; a
      // row without a saved entry starts a new one at the end.
      if (AchievementData* saved = GetAchievement(row.getID())) {
        saved->Init(row);
      } else {
        mAchievementDatas.emplace_back(row);
      }
    }
  }
  // Built after the last insertion, because the lists store pointers to the elements. Subscribing
  // comes last, so that broadcasts meet finished lists.
  BuildShownLists();
  SetBroadcast();
}

void AchievementManager::BuildShownLists() {
  mWorldAchList.clear();
  mDatas.clear();
  // Carries the successor of the latest completed chain member forward, so a successor must come
  // after its predecessor in mAchievementDatas. With 10 and 11 completed and 12 open, 10 sets it
  // to 11, 11 sets it to 12, and only 12 is shown.
  int32_t nextID = 0;
  for (AchievementData& data : mAchievementDatas) {
    // Without a row there is no world or chain state to place it by; the entry stays in the saved
    // data but is not shown.
    if (!data.GetData()) continue;
    const int32_t initState = data.achInitState();
    bool shown;
    if (data.mIsEnd) {
      shown = initState == -1 || (initState == 0 && data.downID() == -1);
      if (!shown) nextID = data.downID();
    } else {
      // An open achievement is shown if it stands alone or starts a chain; a later member only
      // when its predecessor has just been passed as completed.
      shown = initState != 1 || data.mID == nextID;
    }
    if (shown) mWorldAchList[data.worldID()].push_back(&data);
  }
}

void AchievementManager::SetBroadcast() {
  // Makes a repeated Init harmless: a second set of listeners would count each event twice.
  if (!mListeners.empty()) return;
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  for (const BroadcastEnum type : kCounterBroadcasts) {
    // The bus hands over only the arguments, so the listener captures the broadcast type to pass
    // it on.
    const CallBackU listener = [this, type](const BoxList& param) {
      SetAchNumData(static_cast<int32_t>(type), param);
    };
    mListeners.emplace_back(type, bus.add(type, listener));
  }
}

void AchievementManager::RemoveBroadcasts() {
  // Leaves the bus singleton untouched when nothing was subscribed, as for a manager that was only
  // moved from or never initialised.
  if (mListeners.empty()) return;
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  for (const auto& [type, listener] : mListeners) bus.remove(type, listener);
  mListeners.clear();
}

// ---- progress ----------------------------------------------------------------------------------

void AchievementManager::UpdateProgress(AchievementData& data, int32_t broadcast, int32_t worldID,
                                        const BoxList& param) const {
  GlobalData& global = GlobalData::Ins();
  // Most cases copy a running total, so hearing the same broadcast again changes nothing. The
  // cases that increment count each broadcast they hear.
  switch (static_cast<BroadcastEnum>(broadcast)) {
    case BroadcastEnum::NpcUnLockEvent:
      data.mCurNum = global.mNpcUnLockNum;
      break;
    case BroadcastEnum::NpcDNAUpEvent:
      data.mCurNum = global.mNpcUPNum;
      break;
    case BroadcastEnum::NpcUseGoodsEvent:
      data.mCurNum = global.mNpcUesGoods;
      break;
    case BroadcastEnum::NpcPropertyNumEvent:
      // Keeps the best value seen: after 5, a later 3 leaves the counter at 5.
      if (const auto value = firstInt(param)) data.mCurNum = std::max(data.mCurNum, *value);
      break;
    case BroadcastEnum::CoinCountEvent:
      data.mCurNum = global.mCoinCount;
      break;
    case BroadcastEnum::UseCoinCountEvent:
      data.mCurNum = global.mUseCoinCount;
      break;
    case BroadcastEnum::GemLevelEvent:
      data.mCurNum = global.mGemLevel;
      break;
    case BroadcastEnum::GameEndEvent:
      data.mCurNum = GameTools::GetWorldAchieve(0);
      break;
    case BroadcastEnum::PartGameEndEvent:
      // An empty optional never equals an int, so a broadcast without a leading number is not
      // counted.
      if (firstInt(param) == worldID) ++data.mCurNum;
      break;
    case BroadcastEnum::PartGameStartEvent:
      // Sets the counter from the stored world figure instead of adding to it, so starting again
      // does not raise it by itself.
      if (firstInt(param) == worldID) data.mCurNum = GameTools::GetWorldAchieve(worldID);
      break;
    case BroadcastEnum::GameEndAssignEvent: {
      const std::vector<int32_t> held = GameTools::GetAllAchieveIDList();
      if (std::ranges::find(held, data.assignGoodsID()) != held.end()) ++data.mCurNum;
      break;
    }
    default:
      break;
  }
}

// Only shown achievements are updated, so a later chain member receives no progress until it takes
// its predecessor's place.
void AchievementManager::SetAchNumData(int32_t broadcast, const BoxList& param) {
  for (auto& [worldID, list] : mWorldAchList) {
    for (AchievementData* data : list) {
      if (data->broadcastEnum() != broadcast) continue;
      UpdateProgress(*data, broadcast, worldID, param);
      // A finished achievement stays in the queue until it is confirmed, and the search keeps
      // further broadcasts from queuing it twice.
      if (data->isCurState() && !data->mIsEnd && std::ranges::find(mDatas, data) == mDatas.end()) {
        mDatas.push_back(data);
      }
    }
  }
  // Granting waits until the loops are done because it reaches SetAchData, which changes the lists
  // being walked. One whose announcement was already shown is not granted again, and those behind
  // it wait.
  if (!mDatas.empty() && !mDatas.front()->mIsShowUI) mDatas.front()->GetAchRew();
}

// The result has three forms: no value when the achievement was not queued, a null pointer when it
// was the last one, otherwise the next to announce.
std::optional<AchievementData*> AchievementManager::ConfirmAnnounced(AchievementData& shown) {
  const auto at = std::ranges::find(mDatas, &shown);
  if (at == mDatas.end()) return std::nullopt;
  // Does nothing for one already granted from the front of the queue; one that was still waiting
  // is paid here.
  shown.GetAchRew();
  // Granting may queue more; the confirmed one is looked up again.
  const auto next = mDatas.erase(std::ranges::find(mDatas, &shown));
  if (mDatas.empty()) {
    mAnnounced = nullptr;
    return nullptr;
  }
  // Confirming the last entry wraps round to the front: with A, B, C queued, confirming B leads to
  // C and confirming C leads to A.
  mAnnounced = next != mDatas.end() ? *next : mDatas.front();
  return mAnnounced;
}

// ---- chains ------------------------------------------------------------------------------------

void AchievementManager::SetAchData(AchievementData& data) {
  // The caller may pass a copy. Its state is written into the stored achievement of that id, since
  // the shown lists point to stored elements.
  AchievementData* target = GetAchievement(data.mID);
  if (target && target != &data) *target = data;
  if (!target) target = &data;
  // A standalone achievement or the end of a chain has no successor and keeps its place in the
  // list.
  if (target->achInitState() == -1 || target->downID() == -1) return;
  size_t position = 0;
  for (const auto& [worldID, list] : mWorldAchList) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == target) position = i;
    }
  }
  AchievementData* next = GetAchievement(target->downID());
  // If the successor's id has no entry, the completed achievement stays listed.
  if (!next) return;
  std::vector<AchievementData*>& list = mWorldAchList[target->worldID()];
  if (position < list.size()) {
    list[position] = next;
  } else {
    list.push_back(next);
  }
}

AchievementData* AchievementManager::GetAchievement(int32_t id) {
  const auto it = std::ranges::find(mAchievementDatas, id,
                                    [](const AchievementData& data) { return int32_t{data.mID}; });
  // The pointer refers to the stored element itself, so changes made through it are saved; an
  // unknown id gives null.
  return it == mAchievementDatas.end() ? nullptr : &*it;
}

int32_t AchievementManager::achFinishNum() const {
  // Counts over all stored achievements, so completed chain members that are no longer shown are
  // included.
  return static_cast<int32_t>(
      std::ranges::count(mAchievementDatas, true, &AchievementData::mIsEnd));
}

const SaveFieldTable<AchievementManager>& AchievementManager::saveFields() {
  // Only the achievements are saved; the lists and subscriptions are derived state that Init sets
  // up again after loading.
  static const SaveFieldTable<AchievementManager> table(
      "AchievementManager", {field("mAchievementDatas", &AchievementManager::mAchievementDatas)});
  return table;
}

}  // namespace tl
