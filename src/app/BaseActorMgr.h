// BaseActorMgr: the run lists of live scene objects and their two passes. The lists are shared by
// all instances and do not own their entries: an entry reads empty once its object is destroyed
// (DoDestroy empties it at once), and empty entries are dropped by the passes.
//
// First pass (myUpdate, each fixed step): the actors present when it starts run logic0; then
// empty and sleeping actors leave the list; then the objects, and their clean-up. Second pass
// (myLatestUpdate, after each frame): logic1 of the actors present at its start, then of the
// objects. An object whose pass throws is logged and the pass goes on with the next one.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace tl {

class BaseActor;
class BaseObj;

class BaseActorMgr {
 public:
  // The initial capacity of the actor list.
  static constexpr int ACTOR_LIST_NUM = 1000;

  using ActorList = std::vector<engine::Handle<BaseActor>>;

  static inline std::vector<engine::Handle<BaseObj>> mRunObjList;
  static inline ActorList mRunActorList;
  // Running actors by the layer (0-31) of their node.
  static inline std::map<int, ActorList> mLayerActorDic;

  BaseActorMgr() { mRunActorList.reserve(ACTOR_LIST_NUM); }
  virtual ~BaseActorMgr() = default;

  // An actor to the actor lists, any other object to the object list (no duplicates).
  static void AddToRunList(BaseObj& source);
  static void AddToRunActor(BaseActor& actor);
  static void AddToRunObjList(BaseObj& source);
  static void RemoveFromRunList(BaseObj& source);
  // True when it was in the run list.
  static bool RemoveFromRunActor(BaseActor& actor);
  static bool RemoveFromRunObj(BaseObj& source);
  // Empties the entry in place (a pass keeps its length); true when found.
  static bool RunObjNull(BaseObj& source);
  static bool RunActorNull(BaseActor& actor);

  // The live list of a layer, or none when the layer has no actor.
  static const ActorList* getActorsByLayerID(int layer);
  static const ActorList* getActorsByLayerID(std::string_view layerName);
  // The NORMAL actors of those layers, in layer order; none when there is none.
  static std::optional<ActorList> getActorsByLayerList(const std::vector<int>& layers);
  // Empties the lists; with needSleep every NORMAL object and actor goes to sleep first.
  static void clear(bool needSleep);

  static void myUpdate(float delTime);
  static void myLatestUpdate(float delTime);
  static void doPause();
  static void doResume();
};

}  // namespace tl
