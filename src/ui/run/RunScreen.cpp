#include "ui/run/RunScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/ActorMgr.h"
#include "engine/ui/Text.h"
#include "ui/UIMgr.h"
#include "util/BaseDebug.h"

namespace tl {

RunSession* ScreenRunSession() {
  const auto* ui = dynamic_cast<const UIMgr*>(BaseUIMgr::Ins());
  return ui ? ui->GetRunSession() : nullptr;
}

void ShowRunTip(std::string_view text) {
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->showTips(text, 1);
}

engine::Node* CreateRunItem(std::string_view name, engine::Node* parent) {
  return ActorMgr::createUIItemTrans(name, parent);
}

engine::Node* FindItemNode(engine::Node& item, std::string_view path) {
  // The lookups report through a component of the item's root, which names the item.
  if (item.componentCount() > 0) return FindNode(*item.component(0), path);
  engine::Node* node = path.empty() ? &item : item.find(path);
  if (!node) BaseDebug::printError(fmt::format("FindNode 未找到节点:{}/{}", item.name(), path));
  return node;
}

void ReportItemMissingComponent(engine::Node& item, std::string_view path) {
  if (item.componentCount() > 0)
    ReportMissingComponent(*item.component(0), path);
  else
    BaseDebug::printError(fmt::format("FindComponent 节点缺少组件:{}/{}", item.name(), path));
}

void SetNodeText(const engine::Component& owner, std::string_view path, std::string text) {
  if (engine::Text* label = FindComponent<engine::Text>(owner, path))
    label->setText(std::move(text));
}

void SetItemText(engine::Node& item, std::string_view path, std::string text) {
  if (engine::Text* label = FindItemComponent<engine::Text>(item, path))
    label->setText(std::move(text));
}

std::string ShownValue(int32_t value) {
  return std::to_string(std::max(value, 0));
}

}  // namespace tl
