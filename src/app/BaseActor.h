// BaseActor: a scene object with a state machine of named states, a first state entered once per
// use, and small per-actor logics stepped after the state machine. The run director of a text run
// is one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssociateMgr.h"
#include "app/BaseAnimCtrl.h"
#include "app/BaseLg.h"
#include "app/BaseObj.h"
#include "app/FSM.h"

namespace tl {

class UniversData;

class BaseActor : public BaseObj {
 public:
  std::string mFirstState;  // set in the scene; empty: none
  std::string mCurStateName;
  engine::Vector3 mPrePos;   // position at the previous late pass
  engine::Vector3 mMovePos;  // movement during the last frame
  engine::Vector3 mTarPos;
  engine::Vector3 mMoveAngle;
  std::unique_ptr<FSM> mFSM;  // made at the first init
  std::unique_ptr<AssociateMgr> mAssociateMgr;
  engine::Handle<BaseAnimCtrl> mAnimCtrl;  // on the child "model", if any
  bool mHaveChangeToFirstState = false;
  std::optional<std::vector<std::shared_ptr<BaseLg>>> mRunLogics;

  // BaseObj's OnUsed, then init(true).
  void OnUsed(bool isActor) override;
  // The next use enters the first state again.
  void onSleep() override { mHaveChangeToFirstState = false; }
  // Also sets the animation controller's speed (clearing goes through here too).
  void setTimeScale(float scale, float sec) override;
  float logic0(float delTime) override;
  float logic1(float delTime) override;

  // Subclasses add their states here; called once, when the state machine is made.
  virtual void createFSM() {}
  virtual void initAfter() {}
  virtual void initParams() { mLiveType = LIVE_TYPE::NORMAL; }
  // Once per use: clock to 0, then the state machine enters the first state.
  virtual void changeToFirstState();
  virtual BaseState* addState(const std::string& name, CallBack<> startFun,
                              CallBack<float> updateFun, CallBack<> endFun);
  virtual void actorLatestUpdate(float delTime) { (void)delTime; }
  virtual void DrawTest(float delTime) { (void)delTime; }
  virtual void DoLogic0(float delTime) { (void)delTime; }
  virtual void DoLogic1(float delTime) { (void)delTime; }

  // Child actors first, then the links, the life type, the state machine (made once) and, when
  // asked, the first state; the object is activated.
  void init(bool needChangeFirstState);
  // Only for a known state (nothing, and no message, otherwise): clock to 0, then the change.
  void changeState(std::string_view name);
  // The same, entering the state with row `index` of page `pageName` as its data.
  void changeState(std::string_view stateName, int index, std::string_view pageName);
  bool isState(std::string_view state) const { return mCurStateName == state; }
  BaseState* addAbsState(const std::string& name, CallBack<> startFun, CallBack<float> updateFun,
                         CallBack<> endFun);
  void removeState(std::string_view name);
  BaseState* getCurState() const { return mFSM ? mFSM->getCurState() : nullptr; }
  const UniversData* getCurStateData() const { return mFSM ? mFSM->getCurStateData() : nullptr; }

  // Appends a logic unless it is there, and starts it.
  void AddLogic(std::shared_ptr<BaseLg> source);
  void RemoveLogic(const BaseLg& source);

  // The child "Model", or none.
  engine::Node* getModel() const { return node().findChild("Model"); }
  const engine::Vector3& getTarPos() const { return mTarPos; }
  void setTarPos(const engine::Vector3& pos) { mTarPos = pos; }
  const engine::Vector3& getPrePos() const { return mPrePos; }
  const engine::Vector3& getDisVec() const { return mMovePos; }
  const engine::Vector3& getStartPos() const { return mStartPos; }
  void setStartPos(const engine::Vector3& pos) { mStartPos = pos; }
  const engine::Vector3& getMoveAngle() const { return mMoveAngle; }
  void setMoveAngle(const engine::Vector3& angle) { mMoveAngle = angle; }

 protected:
  void onCreate() override;
};

}  // namespace tl
