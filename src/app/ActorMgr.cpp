#include "app/ActorMgr.h"

#include <string>

#include "app/BaseActor.h"
#include "app/BaseResTools.h"
#include "tables/ConstPath.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

engine::Node* load(std::string_view prefix, std::string_view name, engine::Node* parent) {
  return BaseResTools::loadPrefab(std::string(prefix) + std::string(name), parent);
}

}  // namespace

engine::Node* ActorMgr::createUIItemTrans(std::string_view name, engine::Node* parent) {
  return load(ConstPath::UI_ITEM_PREFAB_PATH, name, parent);
}

engine::Node* ActorMgr::CreateUIIteam(std::string_view name, engine::Node* parent) {
  return load(ConstPath::UI_WINDOW_PREFAB_PATH, name, parent);
}

engine::Node* ActorMgr::createUIObj(std::string_view name, engine::Node* parent) {
  return load(ConstPath::UI_OBJ_PREFAB_PATH, name, parent);
}

BaseActor* ActorMgr::createUIActor(std::string_view name, engine::Node* parent) {
  engine::Node* node = createUIObj(name, parent);
  if (!node) return nullptr;
  BaseActor* actor = node->getComponent<BaseActor>();
  if (!actor) {
    BaseDebug::printError("ActorMgr.createUIActor: the template " +
                          std::string(ConstPath::UI_OBJ_PREFAB_PATH) + std::string(name) +
                          " holds no actor");
    return nullptr;
  }
  actor->OnUsed(true);
  return actor;
}

}  // namespace tl
