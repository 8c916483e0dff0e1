// ConditionEvt: reads its value sources once, then runs the events of the first condition that
// holds, or the default events when none does.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "rules/BaseCompare.h"
#include "rules/BaseEvent.h"

namespace tl {

class ConditionEvt : public BaseEvent {
 public:
  static constexpr std::string_view PropertyStdValueParam = "stdValueParams";
  static constexpr std::string_view PropertyBingleEvtList = "bingleEvtList";
  static constexpr std::string_view PropertyDefaultEvtList = "defaultEvtList";
  static constexpr std::string_view PropertyJudgeTypes = "judgeTypes";

  // Reads the sources and parses the conditions (a malformed one raises ParseError).
  explicit ConditionEvt(const UniversData& data);

  // Resolves the event lists; a failure is logged and leaves the event without lists.
  void InitAfter() override;
  // Without resolved lists, or with a condition index beyond them, raises MissingKeyError.
  void DoEvent(BaseObj* trigger) override;

  List2View<int32_t> mStdValueParams;
  std::vector<std::unique_ptr<BaseCompare>> mCompareArray;
  std::vector<std::vector<BaseEvent*>> mChooseEvts;
  std::vector<BaseEvent*> mDefaultEvts;

 private:
  bool mResolved = false;
};

}  // namespace tl
