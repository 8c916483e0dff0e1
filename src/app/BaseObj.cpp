/*
 * Implements the life cycle, clock and listeners of a scene object. OnUsed puts it into the run
 * lists, whose passes advance its clock and timers through logic0 and logic1, with the time scale
 * deciding whether and how fast. Sleeping and destruction set the life state first and then move
 * the node out of play, leaving the run lists to drop the entry later. Listeners follow the
 * enabled state: onEnable registers them and onDisable takes them off the bus.
 */
#include "app/BaseObj.h"

#include <algorithm>

#include "app/BaseActor.h"
#include "app/BaseActorMgr.h"
#include "app/BaseAnimCtrl.h"
#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/ConstNum.h"
#include "app/Singleton.h"
#include "app/TimerFactory.h"
#include "app/TransformTools.h"
#include "util/BaseDebug.h"

namespace tl {

void BaseObj::onCreate() {
  mTimerMgr = std::make_unique<TimerMgr>();
  mLiveType = LIVE_TYPE::INIT;
  mFindChildrenDic.clear();
  mStartPos = node().localPosition();
}

void BaseObj::onEnable() {
  RegistListen();
  DoEnable();
}

void BaseObj::OnUsed(bool /*isActor*/) {
  mLiveType = LIVE_TYPE::NORMAL;
  clearTimeScale();
  // Without a timer manager, so before onCreate, the object becomes NORMAL but joins no run list
  // and its children are left alone.
  if (!mTimerMgr) return;
  mTimerMgr->clear();
  BaseActorMgr::AddToRunList(*this);
  for (size_t i = 0; i < node().childCount(); ++i) {
    BaseObj* child = node().child(i)->getComponent<BaseObj>();
    // Only INIT children are taken, so one already running or asleep keeps its timers and state.
    // The call recurses, reaching deeper levels through children that are scene objects
    // themselves.
    if (child && child->mLiveType == LIVE_TYPE::INIT) child->OnUsed(false);
  }
}

void BaseObj::doPause() {
  // The engine has no particle effects; animators are the action framework's controllers.
  for (BaseAnimCtrl* ctrl : TransformTools::findChildren<BaseAnimCtrl>(node())) ctrl->setSpeed(0);
  // setTimeScale is virtual, so an actor's override takes part in pausing as well.
  setTimeScale(0, -1);
}

void BaseObj::doResume() {
  for (BaseAnimCtrl* ctrl : TransformTools::findChildren<BaseAnimCtrl>(node())) ctrl->setSpeed(1);
  setTimeScale(1, -1);
}

void BaseObj::setTimeScale(float scale, float sec) {
  if (!mTimeScale) mTimeScale = std::make_unique<TimeScale>(*this);
  mTimeScale->refresh(scale, sec);
}

void BaseObj::clearTimeScale() {
  if (mTimeScale) mTimeScale->clear();
}

float BaseObj::logic0(float delTime) {
  // myUpdate scales delTime in place, so the clock, the timers and the returned value below all
  // use the scaled step. A result of 0 means paused, and neither clock nor timers move.
  if (mTimeScale && mTimeScale->myUpdate(delTime) == 0) return -1;
  mTime += delTime;
  if (mTimerMgr)
    mTimerMgr->logic0(delTime);
  else
    BaseDebug::printError("BaseObj.logic0 mTimerMgr==null! " + node().name());
  return delTime;
}

float BaseObj::logic1(float delTime) {
  // Set before the pause check, so during a pause mPreTime catches up with mTime and their
  // difference is 0.
  mPreTime = mTime;
  if (mTimeScale) {
    if (mTimeScale->isPause()) return 0;
    // With a scale of 0.5, a frame of 0.02 s is returned as 0.01.
    delTime *= mTimeScale->getScale();
  }
  if (mTimerMgr)
    mTimerMgr->logic1();
  else
    BaseDebug::printError("BaseObj.logic1 mTimerMgr==null! " + node().name());
  return delTime;
}

void BaseObj::addListen(BroadcastEnum type, CallBackU fun) {
  if (!mCallBackUList) mCallBackUList.emplace();
  // The copy is kept because UnRegistListen hands it to the bus to identify what to remove; fun
  // itself is moved away on the next line.
  mCallBackUList->push_back(fun);
  Singleton<BroadcastMgr>::Ins().add(type, std::move(fun));
}

void BaseObj::UnRegistListen() {
  if (!mCallBackUList) return;
  for (const CallBackU& fun : *mCallBackUList) Singleton<BroadcastMgr>::Ins().remove(fun);
  // Dropping the list makes a second call do nothing, and lets the next enable build it afresh
  // instead of piling up old callbacks.
  mCallBackUList.reset();
}

void BaseObj::doSleep(bool /*needRemoveLogic*/) {
  // The run lists drop a sleeping object in their next clean-up.
  mLiveType = LIVE_TYPE::SLEEP;
  BaseResTools::addToSleep(node());
  // onSleep runs last, when the node is already inactive and out of its former parent.
  onSleep();
}

void BaseObj::DoDestroy() {
  // The state is set right after this check, so a nested or repeated call returns here and the
  // steps below run once.
  if (mLiveType == LIVE_TYPE::Destroy) return;
  mLiveType = LIVE_TYPE::Destroy;
  // The pool is searched by the node's current name, so the name must be the one it was put to
  // sleep under.
  BaseResTools::removeFromSleepList(node());
  if (auto* actor = dynamic_cast<BaseActor*>(this))
    BaseActorMgr::RunActorNull(*actor);
  else
    BaseActorMgr::RunObjNull(*this);
  // Asked first, so the move below wakes nothing on its way out.
  node().destroy();
  node().setParent(nullptr);
  // By now the node has no parent, so an override cannot reach its former surroundings through it.
  OnMyDestory();
  UnRegistListen();
}

void BaseObj::DoHide() {
  // A UI node is placed by its layout, any other by its position: both go.
  node().setLocalPosition(ConstNum::HidePos);
  node().layout().mAnchoredPosition = {ConstNum::HidePos.x, ConstNum::HidePos.y};
}

bool BaseObj::isLayer(std::string_view layer) const {
  return node().layerName() == layer;
}

engine::Node* BaseObj::FindChildTrans(std::string_view findName, bool loopFind, bool addToDic) {
  // The cache is keyed by name alone: a child cached by a deep search is also returned for a call
  // without loopFind. An entry whose node is gone reads empty and leads to a new search.
  if (const auto it = mFindChildrenDic.find(findName); it != mFindChildrenDic.end() && it->second)
    return it->second.get();
  engine::Node* found = TransformTools::findChild(node(), findName, loopFind);
  // A miss is stored as an empty handle, which does not count as a hit, so a child added later is
  // still found.
  if (addToDic) mFindChildrenDic[std::string(findName)] = found;
  return found;
}

void BaseObj::AddEndTimerSingle(bool needSave, std::string name, float delay, CallBackU callBack,
                                BoxValue endParam) {
  if (!mTimerMgr) return;
  TimerFactory::createDelayOnSelf(needSave, *mTimerMgr, std::move(name), true, delay,
                                  std::move(callBack), std::move(endParam));
}

void BaseObj::AddStartEndTimerSingle(bool needSave, std::string name, float delay,
                                     CallBackU startFun, CallBackU endFun, BoxValue startParam,
                                     BoxValue endParam) {
  if (!mTimerMgr) return;
  BaseTimer::create(needSave, *mTimerMgr, TimerData(std::move(name), true, delay),
                    CallBackUData{std::move(startFun), {std::move(startParam)}}, std::nullopt,
                    CallBackUData{std::move(endFun), {std::move(endParam)}});
}

}  // namespace tl
