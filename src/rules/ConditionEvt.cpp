/*
 * Tests conditions in order and runs the event list of the first that holds through the EventMgr.
 * The constructor parses the conditions, InitAfter turns event ids into pointers once the registry
 * is loaded, and DoEvent needs that step to have succeeded. Condition i belongs to event list i,
 * so both columns must keep the same order.
 */
#include "rules/ConditionEvt.h"

#include <string>

#include <fmt/format.h>

#include "rules/CompareCombine.h"
#include "rules/EventMgr.h"
#include "rules/ValueTools.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"

namespace tl {

ConditionEvt::ConditionEvt(const UniversData& data)
    : BaseEvent(data), mStdValueParams(data.getIntArray2(PropertyStdValueParam)) {
  for (std::string_view text : data.getStringArray(PropertyJudgeTypes)) {
    if (text.find_first_of("&!") != std::string_view::npos) {
      mCompareArray.push_back(std::make_unique<CompareCombine>(text));
    } else {
      mCompareArray.push_back(std::make_unique<CompareF>(text));
    }
  }
}

void ConditionEvt::InitAfter() {
  mResolved = false;
  mChooseEvts.clear();
  mDefaultEvts.clear();
  try {
    EventMgr& mgr = *EventMgr::Ins();
    mChooseEvts = mgr.GetEvtArray2(mData->getIntArray2(PropertyBingleEvtList));
    mDefaultEvts = mgr.GetEvtArray(mData->getIntArray(PropertyDefaultEvtList));
    mResolved = true;
  } catch (const std::exception& e) {
    // The first list may already be filled when the second lookup throws, so both are emptied.
    mChooseEvts.clear();
    mDefaultEvts.clear();
    BaseDebug::printError(
        fmt::format("ConditionEvt.InitAfter Error! evtID = {} {}", mID, e.what()));
  }
}

void ConditionEvt::DoEvent(BaseObj* trigger) {
  if (!mResolved) {
    throw MissingKeyError(fmt::format("ConditionEvt.DoEvent 事件列表未解析! evtID = {}", mID));
  }
  // The values are read before any test, so all conditions see the same ones.
  std::vector<float> values;
  values.reserve(mStdValueParams.size());
  for (size_t i = 0; i < mStdValueParams.size(); ++i) {
    values.push_back(ValueTools::GetValue(trigger, mStdValueParams[i]));
  }
  const std::vector<BaseEvent*>* chosen = &mDefaultEvts;
  for (size_t i = 0; i < mCompareArray.size(); ++i) {
    if (!mCompareArray[i]->DoCompare(values, trigger)) continue;
    // Checked only for the condition that holds: with 3 conditions and 2 lists, just the third can
    // throw.
    if (i >= mChooseEvts.size()) {
      throw MissingKeyError(
          fmt::format("ConditionEvt.DoEvent 条件没有对应事件! evtID = {} 条件:{}", mID, i));
    }
    chosen = &mChooseEvts[i];
    break;
  }
  EventMgr::Ins()->DoEvents(trigger, *chosen);
}

}  // namespace tl
