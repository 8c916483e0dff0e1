// TeamUI: the team ("TeamUI/TeamUI", middle layer, "轮回小队"), one NpcItem per hero. Opened from
// the main menu (Show(false)) an unlocked hero offers strengthen and gene locks; opened from the
// world chooser (Show(true)) it offers select, which makes it the current hero. A locked hero
// offers its unlock. The currency panel of the main menu shows while the list is open.
//
// Nodes: "Btn_Back", "Scroll View/Viewport/Content" with the entry template "NpcItem" (hidden)
// and the placeholder "Null", kept last. The entries are named "NpcItem_<hero id>".
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"
#include "ui/team/NpcItem.h"

namespace tl {

class TeamUI : public BaseWindow {
 public:
  engine::Handle<NpcItem> mItem;  // the entry template
  std::vector<engine::Handle<NpcItem>> mNpcItems;
  engine::Handle<engine::Node> mNullItem;
  engine::Handle<engine::Button> mClose;
  bool mIsSel = false;

  // Remembers the mode and fills the list.
  void Show(bool isSel);
  // Fills the list again in the current mode.
  void Refresh() { Show(mIsSel); }

 protected:
  void DoStart() override;

 private:
  void findNodes();
  bool mFound = false;
};

}  // namespace tl
