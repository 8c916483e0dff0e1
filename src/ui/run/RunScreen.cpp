/*
 * Small helpers through which the run's windows reach the window manager, the item templates and
 * the text nodes.
 */
#include "ui/run/RunScreen.h"

#include <algorithm>

#include "app/ActorMgr.h"
#include "engine/ui/Text.h"
#include "ui/UIMgr.h"

namespace tl {

RunSession* ScreenRunSession() {
  // The cast yields null for a missing manager and for one of another class, so callers have to
  // check the result.
  const auto* ui = dynamic_cast<const UIMgr*>(BaseUIMgr::Ins());
  return ui ? ui->GetRunSession() : nullptr;
}

void ShowRunTip(std::string_view text) {
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->showTips(text, 1);
}

engine::Node* CreateRunItem(std::string_view name, engine::Node* parent) {
  return ActorMgr::createUIItemTrans(name, parent);
}

void SetNodeText(const engine::Component& owner, std::string_view path, std::string text) {
  if (engine::Text* label = FindComponent<engine::Text>(owner, path))
    label->setText(std::move(text));
}

void SetItemText(engine::Node& item, std::string_view path, std::string text) {
  if (engine::Text* label = FindComponent<engine::Text>(item, path))
    label->setText(std::move(text));
}

std::string ShownValue(int32_t value) {
  // A value of -3 shows as "0", 12 as "12".
  return std::to_string(std::max(value, 0));
}

}  // namespace tl
