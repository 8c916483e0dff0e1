/*
 * Keeps the shared run lists and steps their entries in two passes. Adding and removing sort an
 * object by its dynamic type: actors go to the run list and to a list for their node's layer,
 * other objects to the object list. Callbacks run inside a pass can change these lists, so the
 * passes walk by index and read each entry anew through live(). Destruction empties an entry in
 * place, and myUpdate later closes the gaps and takes sleeping entries out.
 */
#include "app/BaseActorMgr.h"

#include <algorithm>
#include <string>

#include "app/BaseActor.h"
#include "app/BaseObj.h"
#include "engine/Guard.h"
#include "engine/Layers.h"

namespace tl {

namespace {

// The object of an entry, or null when it is gone or on its way out.
template <class T>
T* live(const engine::Handle<T>& entry) {
  T* object = entry.get();
  return object && !object->isDestroying() ? object : nullptr;
}

template <class T>
void addOnce(std::vector<engine::Handle<T>>& list, T& object) {
  // Handles to the same object compare equal, so a second add leaves the list as it is. The linear
  // search costs more as the list grows.
  const engine::Handle<T> entry(&object);
  if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

template <class T>
bool removeFrom(std::vector<engine::Handle<T>>& list, T& object) {
  const auto it = std::find(list.begin(), list.end(), engine::Handle<T>(&object));
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Resetting instead of erasing keeps every later entry at its index, so an object can be destroyed
// while a pass is walking the list. The entry then fails live() and is skipped until a clean-up
// drops it.
template <class T>
bool empty(std::vector<engine::Handle<T>>& list, T& object) {
  const auto it = std::find(list.begin(), list.end(), engine::Handle<T>(&object));
  if (it == list.end()) return false;
  it->reset();
  return true;
}

template <class T>
void runGuarded(T& object, const char* pass, auto&& call) {
  // The label is handed over as a function, so no string is put together here for each call.
  engine::runGuarded(call, [&] {
    return std::string(pass) + " of " + object.className() + " on \"" + object.node().path() + "\"";
  });
}

// Drops empty entries; sleeping ones leave through `remove`.
template <class T, class Remove>
void cleanUp(std::vector<engine::Handle<T>>& list, Remove remove) {
  // The index moves on only when the entry stays. After an erase, or a remove that answers true,
  // the next entry has slid into slot i and must be looked at there.
  for (size_t i = 0; i < list.size();) {
    T* object = live(list[i]);
    if (!object)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else if (!(object->isSleep() && remove(*object)))
      ++i;
  }
}

}  // namespace

void BaseActorMgr::AddToRunList(BaseObj& source) {
  if (auto* actor = dynamic_cast<BaseActor*>(&source))
    AddToRunActor(*actor);
  else
    AddToRunObjList(source);
}

void BaseActorMgr::AddToRunActor(BaseActor& actor) {
  // The layer is read at the time of the call. Removal looks in the list of the node's layer at
  // that later time, so the node must still be on the same layer for its entry to be found.
  addOnce(mLayerActorDic[actor.node().layer()], actor);
  addOnce(mRunActorList, actor);
}

void BaseActorMgr::AddToRunObjList(BaseObj& source) {
  addOnce(mRunObjList, source);
}

void BaseActorMgr::RemoveFromRunList(BaseObj& source) {
  if (auto* actor = dynamic_cast<BaseActor*>(&source))
    RemoveFromRunActor(*actor);
  else
    RemoveFromRunObj(source);
}

bool BaseActorMgr::RemoveFromRunActor(BaseActor& actor) {
  if (auto it = mLayerActorDic.find(actor.node().layer()); it != mLayerActorDic.end())
    removeFrom(it->second, actor);
  // The result speaks for the run list alone; whether the layer list held the actor is not
  // reported.
  return removeFrom(mRunActorList, actor);
}

bool BaseActorMgr::RemoveFromRunObj(BaseObj& source) {
  return removeFrom(mRunObjList, source);
}

bool BaseActorMgr::RunObjNull(BaseObj& source) {
  return empty(mRunObjList, source);
}

bool BaseActorMgr::RunActorNull(BaseActor& actor) {
  // The layer lists are not walked by the passes, so the actor can leave them at once.
  if (auto it = mLayerActorDic.find(actor.node().layer()); it != mLayerActorDic.end())
    removeFrom(it->second, actor);
  return empty(mRunActorList, actor);
}

// The result points into the shared map, so it follows later adds and removals and must not be
// used after clear(). Its entries may be empty or asleep, which callers have to check.
const BaseActorMgr::ActorList* BaseActorMgr::getActorsByLayerID(int layer) {
  const auto it = mLayerActorDic.find(layer);
  return it == mLayerActorDic.end() || it->second.empty() ? nullptr : &it->second;
}

const BaseActorMgr::ActorList* BaseActorMgr::getActorsByLayerID(std::string_view layerName) {
  const int layer = engine::layerIndex(layerName);
  return layer < 0 ? nullptr : getActorsByLayerID(layer);
}

// Unlike the single-layer lookup this returns a copy, already filtered, so the caller may change
// the run lists while walking it. A layer named twice in layers contributes its actors twice.
std::optional<BaseActorMgr::ActorList> BaseActorMgr::getActorsByLayerList(
    const std::vector<int>& layers) {
  ActorList out;
  for (const int layer : layers)
    if (const ActorList* list = getActorsByLayerID(layer))
      for (const auto& entry : *list)
        if (BaseActor* actor = live(entry); actor && actor->isLive()) out.push_back(entry);
  if (out.empty()) return std::nullopt;
  return out;
}

void BaseActorMgr::clear(bool needSleep) {
  mLayerActorDic.clear();
  if (needSleep) {
    // Copies are walked because doSleep runs overridable code that may add to or remove from the
    // lists. Entries are still checked one by one, as an earlier object's sleep may have destroyed
    // or put to sleep a later one.
    const auto objects = mRunObjList;
    const auto actors = mRunActorList;
    for (const auto& entry : objects)
      if (BaseObj* obj = live(entry); obj && obj->isLive()) obj->doSleep(true);
    for (const auto& entry : actors)
      if (BaseActor* actor = live(entry); actor && actor->isLive()) actor->doSleep(true);
  }
  // Without needSleep the objects keep their life state and merely stop being stepped.
  mRunObjList.clear();
  mRunActorList.clear();
}

void BaseActorMgr::myUpdate(float delTime) {
  // Only the actors present at the start run; removal behind the index shortens the walk.
  size_t count = mRunActorList.size();
  // Sleep is not checked here, so an actor put to sleep since the last clean-up gets one more
  // logic0 before it leaves.
  for (size_t i = 0; i < count && i < mRunActorList.size();) {
    BaseActor* actor = live(mRunActorList[i]);
    if (!actor) {
      mRunActorList.erase(mRunActorList.begin() + static_cast<std::ptrdiff_t>(i));
      // The count shrinks with the list, or an actor appended during the pass would move into
      // range. With three actors and the second one empty, count goes from 3 to 2 and the walk
      // ends after the third.
      --count;
      continue;
    }
    runGuarded(*actor, "logic0", [&] { actor->logic0(delTime); });
    ++i;
  }
  // Going through RemoveFromRunActor takes a sleeping actor out of its layer list as well.
  cleanUp(mRunActorList, [](BaseActor& actor) { return RemoveFromRunActor(actor); });

  // Counted after the actor pass, so objects that actors have just added run in this same step.
  count = mRunObjList.size();
  for (size_t i = 0; i < count && i < mRunObjList.size(); ++i)
    if (BaseObj* obj = live(mRunObjList[i]))
      runGuarded(*obj, "logic0", [&] { obj->logic0(delTime); });
  cleanUp(mRunObjList, [](BaseObj& obj) { return RemoveFromRunObj(obj); });
}

void BaseActorMgr::myLatestUpdate(float delTime) {
  // Empty actor entries are only skipped here; the next myUpdate erases them.
  const size_t count = mRunActorList.size();
  for (size_t i = 0; i < count && i < mRunActorList.size(); ++i)
    if (BaseActor* actor = live(mRunActorList[i]))
      runGuarded(*actor, "logic1", [&] { actor->logic1(delTime); });

  // The size is read on each turn, so an object added during this loop still gets its logic1 in
  // the same pass.
  for (size_t i = 0; i < mRunObjList.size();) {
    BaseObj* obj = live(mRunObjList[i]);
    if (!obj) {
      mRunObjList.erase(mRunObjList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    runGuarded(*obj, "logic1", [&] { obj->logic1(delTime); });
    ++i;
  }
}

void BaseActorMgr::doPause() {
  // A temporary copy is walked because doPause is virtual and may change the list. Sleeping
  // entries not yet cleaned up are paused too.
  for (const auto& entry : ActorList(mRunActorList))
    if (BaseActor* actor = live(entry)) actor->doPause();
  for (const auto& entry : std::vector(mRunObjList))
    if (BaseObj* obj = live(entry)) obj->doPause();
}

void BaseActorMgr::doResume() {
  for (const auto& entry : ActorList(mRunActorList))
    if (BaseActor* actor = live(entry)) actor->doResume();
  for (const auto& entry : std::vector(mRunObjList))
    if (BaseObj* obj = live(entry)) obj->doResume();
}

}  // namespace tl
