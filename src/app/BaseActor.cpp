/*
 * Runs an actor: its state machine, its attached logic objects and its links to other actors. init
 * prepares the children and then the actor itself, building the state machine once and entering
 * the first state if asked. After that logic0 does the main step and logic1 the late one, each
 * taking BaseObj's step first or midway and passing the time it returns on to the logic objects.
 */
#include "app/BaseActor.h"

#include <algorithm>

#include "app/TransformTools.h"

namespace tl {

void BaseActor::onCreate() {
  BaseObj::onCreate();
  if (!mAssociateMgr) {
    mAssociateMgr = std::make_unique<AssociateMgr>();
    mAssociateMgr->setOwner(this);
  }
  mHaveChangeToFirstState = false;
}

void BaseActor::OnUsed(bool /*isActor*/) {
  BaseObj::OnUsed(false);
  init(true);
}

void BaseActor::setTimeScale(float scale, float sec) {
  BaseObj::setTimeScale(scale, sec);
  if (BaseAnimCtrl* ctrl = mAnimCtrl.get()) ctrl->setSpeed(scale);
}

// Children are initialised first and always enter their first state, whatever this actor was asked
// to do. The state machine is kept when init runs again, so createFSM does not add its states
// twice.
void BaseActor::init(bool needChangeFirstState) {
  for (size_t i = 0; i < node().childCount(); ++i)
    if (BaseActor* child = node().child(i)->getComponent<BaseActor>()) child->init(true);
  const engine::Node* model = node().findChild("model");
  mAnimCtrl = model ? model->getComponent<BaseAnimCtrl>() : nullptr;
  if (!mAssociateMgr) {
    mAssociateMgr = std::make_unique<AssociateMgr>();
    mAssociateMgr->setOwner(this);
  }
  initParams();
  mAssociateMgr->init();
  if (!mFSM) {
    mFSM = std::make_unique<FSM>();
    mFSM->setOwner(this);
    createFSM();
  }
  if (needChangeFirstState) changeToFirstState();
  if (!node().activeSelf()) node().setActive(true);
  initAfter();
}

// Both init and AppMgr's first-step pass may call this; the flag makes the second call do nothing.
// It is set before the state machine starts, so a call made from within the first state returns at
// once.
void BaseActor::changeToFirstState() {
  if (mHaveChangeToFirstState) return;
  mHaveChangeToFirstState = true;
  clearTime();
  if (mFSM) mFSM->init();
}

// Returns null until init has made the state machine; createFSM is the earliest point in init
// where states can be added.
BaseState* BaseActor::addState(const std::string& name, CallBack<> startFun,
                               CallBack<float> updateFun, CallBack<> endFun) {
  if (!mFSM) return nullptr;
  return &mFSM->addState(name, std::move(startFun), std::move(updateFun), std::move(endFun));
}

BaseState* BaseActor::addAbsState(const std::string& name, CallBack<> startFun,
                                  CallBack<float> updateFun, CallBack<> endFun) {
  if (!mFSM) return nullptr;
  return &mFSM->addAbsState(name, std::move(startFun), std::move(updateFun), std::move(endFun));
}

void BaseActor::removeState(std::string_view name) {
  if (mFSM) mFSM->removeState(name);
}

void BaseActor::changeState(std::string_view name) {
  // An unknown state is refused before clearTime, so a failed change leaves the current state's
  // timing as it was.
  if (!mFSM || !mFSM->haveState(name)) return;
  clearTime();
  mFSM->changeState(name);
}

void BaseActor::changeState(std::string_view stateName, int index, std::string_view pageName) {
  if (!mFSM || !mFSM->haveState(stateName)) return;
  clearTime();
  mFSM->changeState(stateName, pageName, index);
}

void BaseActor::AddLogic(std::shared_ptr<BaseLg> source) {
  if (!source) return;
  if (!mRunLogics) mRunLogics.emplace();
  if (std::find(mRunLogics->begin(), mRunLogics->end(), source) != mRunLogics->end()) return;
  // The owner is set and the logic is in the list before DoStart, so its start code can use the
  // actor or remove itself. Adding the same object twice neither lists nor starts it again.
  source->mOwner = this;
  mRunLogics->push_back(source);
  source->DoStart();
}

void BaseActor::RemoveLogic(const BaseLg& source) {
  if (!mRunLogics) return;
  std::erase_if(*mRunLogics, [&](const auto& l) { return l.get() == &source; });
}

float BaseActor::logic0(float delTime) {
  const float d = BaseObj::logic0(delTime);
  // A negative result from BaseObj ends the step here: neither the state machine nor the logics
  // run.
  if (d < 0) return d;
  if (mFSM) mFSM->myUpdate(d);
  // By index over the live list: a logic may add or remove logics while it runs.
  for (size_t i = 0; mRunLogics && i < mRunLogics->size(); ++i) {
    // The copied pointer keeps the logic alive until its call returns, even if it removes itself.
    const std::shared_ptr<BaseLg> logic = (*mRunLogics)[i];
    logic->Logic0(d);
  }
  DoLogic0(d);
  return d;
}

float BaseActor::logic1(float delTime) {
  if (!isPause()) {
    if (mFSM) mFSM->myLatestUpdate(delTime);
    actorLatestUpdate(delTime);
  }
  const float d = BaseObj::logic1(delTime);
  // Placed after the actor's own late updates, so the carried actor follows where the node is now.
  if (mAssociateMgr) mAssociateMgr->refreshBeCtrller();
  for (size_t i = 0; mRunLogics && i < mRunLogics->size(); ++i) {
    const std::shared_ptr<BaseLg> logic = (*mRunLogics)[i];
    logic->Logic1(d);
  }
  DoLogic1(d);
  DrawTest(d);
  const engine::Vector3 position = TransformTools::getWorldPosition(node());
  // The movement since the previous late pass: from (1, 0, 0) to (3, 0, 2) gives (2, 0, 2).
  mMovePos = {position.x - mPrePos.x, position.y - mPrePos.y, position.z - mPrePos.z};
  mPrePos = position;
  return d;
}

}  // namespace tl
