// What the windows of the run on screen share: the run session they drive (the one UIMgr keeps
// from the attribute screen's start to the return to the main menu), the short tip they show, the
// list items they build and look into, and the small texts they write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "ui/NodeLookup.h"

namespace tl {

class RunSession;

// The run played on screen, or none (between runs, or without the game's window manager).
RunSession* ScreenRunSession();
// A one-second tip on the nearest layer.
void ShowRunTip(std::string_view text);
// A list item "Prefab/UI/Item/" + name under parent; none (logged) without its template.
engine::Node* CreateRunItem(std::string_view name, engine::Node* parent);

// The Text at path below the owner's node (or an item) gets text; nothing, reported, without one.
void SetNodeText(const engine::Component& owner, std::string_view path, std::string text);
void SetItemText(engine::Node& item, std::string_view path, std::string text);
// A parameter value as the screens show it: negative values as 0.
std::string ShownValue(int32_t value);

}  // namespace tl
