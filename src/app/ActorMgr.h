// ActorMgr: the game's object factory over BaseResTools::loadPrefab, one path prefix per kind of
// object. A missing template is logged by loadPrefab and answered with none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/BaseActorMgr.h"
#include "engine/Node.h"

namespace tl {

class BaseActor;
class PromptBox;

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

  // The step between prompt boxes shown together, in canvas units.
  static constexpr float PromptBoxStep = 172;
  // One prompt box ("Prefab/UI/Obj/PromptBox") on the window manager's nearest layer, showing
  // text for freeSec seconds before it fades; at the layer's centre, or with isWorld at the
  // canvas origin. None (and the loader's message) without the template or the layer.
  static PromptBox* createPromptBox(std::string_view text, bool isWorld, float freeSec);
  // The first `count` texts as one column of boxes at an even step, the first on top: the first
  // at (count div 2) × step, plus half a step for an even count.
  static void createPromptBox(const std::vector<std::string>& texts, int count, float freeSec);
};

}  // namespace tl
