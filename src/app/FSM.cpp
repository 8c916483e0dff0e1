/*
 * Runs one named state at a time for an owning actor. The changeState overloads all end up in
 * enter, which finds the target, ends the current state and starts the next; the update calls go
 * to whichever state is current. A state has to be registered with addState before a change can
 * name it.
 */
#include "app/FSM.h"

#include "app/BaseActor.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"

namespace tl {

void FSM::init() {
  if (mOwner && !mOwner->mFirstState.empty()) changeState(mOwner->mFirstState);
}

void FSM::changeState(std::string_view state) {
  enter(state, nullptr, false);
}

void FSM::changeState(std::string_view state, const UniversData* data) {
  enter(state, data, true);
}

void FSM::changeState(std::string_view state, std::string_view pageName, int index) {
  changeState(state, ExcelTools::getUDataByIndex(pageName, index));
}

// setData tells a change without data, which leaves the state's stored data as it was, from one
// that passes data, where even null goes to setStateData.
void FSM::enter(std::string_view state, const UniversData* data, bool setData) {
  const auto it = mStates.find(state);
  if (it == mStates.end()) {
    BaseDebug::printError("FSM.changeState 没有 " + std::string(state) + " 状态! 对象名：" +
                          (mOwner ? mOwner->node().name() : std::string()));
    return;
  }
  const std::shared_ptr<BaseState> next = it->second;
  // The old state is still current while its end runs. Changing to the name already current ends
  // that state and starts it again.
  if (const std::shared_ptr<BaseState> previous = mCurState) previous->onEnd(true);
  mCurState = next;
  if (mOwner) mOwner->mCurStateName = next->getName();
  if (setData) next->setStateData(data);
  next->onStart();
}

BaseState& FSM::addState(const std::string& name, CallBack<> startFun, CallBack<float> updateFun,
                         CallBack<> naturalEndFun) {
  auto state = std::make_shared<BaseState>(name);
  state->setOwner(mOwner);
  state->addStartFun(std::move(startFun));
  state->addUpdateFun(std::move(updateFun));
  state->addEndFun(std::move(naturalEndFun));
  mStates[name] = state;
  return *state;
}

void FSM::removeState(std::string_view name) {
  // Only the map entry goes: a removed state that is current stays in mCurState and keeps being
  // updated.
  if (const auto it = mStates.find(name); it != mStates.end()) mStates.erase(it);
}

const UniversData* FSM::getCurStateData() const {
  return mCurState ? mCurState->getStateData() : nullptr;
}

void FSM::myUpdate(float delTime) {
  if (!mOwner || !mCurState) return;
  const std::shared_ptr<BaseState> state = mCurState;
  state->myUpdate(delTime);
}

void FSM::myLatestUpdate(float delTime) {
  if (const std::shared_ptr<BaseState> state = mCurState) state->myLatestUpdate(delTime);
}

}  // namespace tl
