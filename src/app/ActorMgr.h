// ActorMgr: the game's object factory over BaseResTools::loadPrefab, one path prefix per kind of
// object. A missing template is logged by loadPrefab and answered with none.
#pragma once

#include <string_view>

#include "app/BaseActorMgr.h"
#include "engine/Node.h"

namespace tl {

class BaseActor;

class ActorMgr : public BaseActorMgr {
 public:
  // "Prefab/UI/Item/" + name.
  static engine::Node* createUIItemTrans(std::string_view name, engine::Node* parent);
  static engine::Node* createUIItem(std::string_view name, engine::Node* parent) {
    return createUIItemTrans(name, parent);
  }
  // The new item's T, or none.
  template <class T>
  static T* createUIItem(std::string_view name, engine::Node* parent) {
    engine::Node* node = createUIItemTrans(name, parent);
    return node ? node->getComponent<T>() : nullptr;
  }
  // "Prefab/UI/Window/" + name: list items placed inside windows.
  static engine::Node* CreateUIIteam(std::string_view name, engine::Node* parent);
  // "Prefab/UI/Obj/" + name.
  static engine::Node* createUIObj(std::string_view name, engine::Node* parent);
  // "Prefab/UI/Obj/" + name, set in use (OnUsed(true)); none when it holds no actor.
  static BaseActor* createUIActor(std::string_view name, engine::Node* parent);
};

}  // namespace tl
