// FSM: an actor's state machine of named states. A state change ends the old state naturally
// (its end callback runs) before the new one gets its data and its start callback.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/ActorThing.h"
#include "app/BaseState.h"
#include "app/CallBack.h"

namespace tl {

class UniversData;

class FSM : public ActorThing {
 public:
  // Shared, so a state stays alive while its own callback replaces or removes it.
  std::shared_ptr<BaseState> mCurState;
  std::map<std::string, std::shared_ptr<BaseState>, std::less<>> mStates;

  // Enters the owner's first state, if it has one.
  void init() override;
  // An unknown state is logged and changes nothing.
  void changeState(std::string_view state);
  void changeState(std::string_view state, const UniversData* data);
  // Row `index` of the page as the new state's data.
  void changeState(std::string_view state, std::string_view pageName, int index);

  // Replaces any state of that name.
  BaseState& addState(const std::string& name, CallBack<> startFun, CallBack<float> updateFun,
                      CallBack<> naturalEndFun);
  BaseState& addAbsState(const std::string& name, CallBack<> startFun, CallBack<float> updateFun,
                         CallBack<> naturalEndFun) {
    return addState(name, std::move(startFun), std::move(updateFun), std::move(naturalEndFun));
  }
  void removeState(std::string_view name);
  bool haveState(std::string_view name) const { return mStates.contains(name); }
  void clearState() { mCurState.reset(); }
  BaseState* getCurState() const { return mCurState.get(); }
  const UniversData* getCurStateData() const;

  void myUpdate(float delTime);
  void myLatestUpdate(float delTime);

 private:
  void enter(std::string_view state, const UniversData* data, bool setData);
};

}  // namespace tl
