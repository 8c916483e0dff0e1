/*
 * Creates UI nodes from prefab templates by joining a path prefix with a name, and builds prompt
 * boxes on top of that. A box request finds the nearest layer through WindowPort, creates the
 * actor under it, then sets its time, text and position. Failures come back as null, so callers
 * must check the result.
 */
#include "app/ActorMgr.h"

#include <algorithm>
#include <string>

#include "app/BaseActor.h"
#include "app/BaseObj.h"
#include "app/BaseResTools.h"
#include "app/PromptBox.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "tables/ConstPath.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// The parts are joined without a separator, so the prefix must end in its own slash.
engine::Node* load(std::string_view prefix, std::string_view name, engine::Node* parent) {
  return BaseResTools::loadPrefab(std::string(prefix) + std::string(name), parent);
}

// A prompt box in use on the nearest layer, its pivot at y above the layer's centre.
PromptBox* placePromptBox(std::string_view text, float y, float freeSec) {
  const WindowPort* windows = WindowPort::Get();
  BaseObj* layer = windows ? windows->FindWindow(UINames::NEAREST_LAYER) : nullptr;
  if (!layer) {
    BaseDebug::printError("ActorMgr.createPromptBox: there is no layer " +
                          std::string(UINames::NEAREST_LAYER));
    return nullptr;
  }
  // The cast gives null both when no actor was created and when the actor is not a PromptBox.
  auto* box = dynamic_cast<PromptBox*>(ActorMgr::createUIActor("PromptBox", &layer->node()));
  if (!box) return nullptr;
  box->mFreeSec = freeSec;
  box->initContent(text);
  box->node().layout().mAnchoredPosition = {0, y};
  return box;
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

PromptBox* ActorMgr::createPromptBox(std::string_view text, bool isWorld, float freeSec) {
  PromptBox* box = placePromptBox(text, 0, freeSec);
  if (box && isWorld) {
    // The box's anchors sit at its parent's centre; move its pivot onto the canvas origin.
    const engine::Node* parent = box->node().parent();
    // Positions count from the parent's centre, so the centre is negated: with a centre of (100,
    // 50) the box goes to (-100, -50) and lands on the origin.
    const engine::Vector2 centre = parent ? parent->screenRect().center() : engine::Vector2{};
    box->node().layout().mAnchoredPosition = {-centre.x, -centre.y};
  }
  return box;
}

void ActorMgr::createPromptBox(const std::vector<std::string>& texts, int count, float freeSec) {
  // A count above the number of texts is cut down to it; zero or less shows nothing.
  const int n = std::min<int>(count, static_cast<int>(texts.size()));
  // The halving is an integer division: three texts give 3 / 2 = 1 step, so the boxes sit at 172,
  // 0 and -172.
  const float first =
      static_cast<float>(n / 2) * PromptBoxStep + (n % 2 == 0 ? PromptBoxStep / 2 : 0);
  // Each height comes from the index, so a box that cannot be created leaves the others in place.
  for (int i = 0; i < n; ++i)
    placePromptBox(texts[i], first - static_cast<float>(i) * PromptBoxStep, freeSec);
}

}  // namespace tl
