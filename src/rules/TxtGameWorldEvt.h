// TxtGameWorldEvt: a dialog event of a world, one row of the world's event page: a paragraph of
// story text with optional choices, its successor rules, the rounds at which it may be drawn, how
// many rounds pass after it, how often it may be drawn in one run, and its dialog group.
//
// Per-run state (remaining repetitions, rounds) is reset by Clear at the start of every run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rules/BaseEvent.h"
#include "rules/DialogChooseContent.h"
#include "tables/UniversData.h"

namespace tl {

class GoodsPrice;

class TxtGameWorldEvt : public BaseEvent {
 public:
  // Columns of the row.
  static constexpr std::string_view Dialog = "dialog";
  static constexpr std::string_view ChooseStr = "chooseNames";
  static constexpr std::string_view ChooseEvtID = "chooseEvtIDList";
  static constexpr std::string_view NextEvtsParam = "nextEvtsParam";
  static constexpr std::string_view AppearRoundList = "appearRoundList";
  static constexpr std::string_view LiveRound = "liveRound";
  static constexpr std::string_view CanDoTimes = "canDoTimes";
  static constexpr std::string_view GroupID = "groupID";
  static constexpr std::string_view PropertyPrice = "Prices";

  // Reads the row; a failure is logged with the event id and keeps what was read before it.
  explicit TxtGameWorldEvt(const UniversData& data);

  int32_t mLiveRound = 0;
  // Remaining repetitions in this run; negative: unlimited.
  int32_t mCanDoCount = 0;
  std::span<const int32_t> mAppearRoundList;
  List2View<int32_t> mNextEvtsParams;
  // One per caption of "chooseNames"; none without choices.
  std::optional<std::vector<DialogChooseContent>> mChooseList;

  // Back into its dialog group (silently) and the counters reloaded from the row.
  void Clear() override;
  // Into its dialog group; a repetition is reported.
  void InitAfter() override;
  // Becomes the current dialog event of the run in progress, a limited repetition count falls
  // by one, and the run shows it.
  void DoEvent(BaseObj* trigger) override;

  // The remaining repetitions are not 0.
  bool CanDoEvt() const { return mCanDoCount != 0; }
  int32_t GetGroupID() const;
  // The successor rules ("nextEvtsParam").
  List2View<int32_t> GetNextDialogEvtList() const { return mNextEvtsParams; }
  std::string_view GetDialogStr() const;
  std::optional<std::vector<DialogChooseContent>>& GetChooseList() { return mChooseList; }
  int32_t GetLiveRound() const { return mLiveRound; }
  // The rewards of "Prices", resolved on first use and then kept; empty without any.
  const std::vector<GoodsPrice*>& GetPrice();

 private:
  void readCounters();

  std::optional<std::vector<GoodsPrice*>> mPrices;
};

}  // namespace tl
