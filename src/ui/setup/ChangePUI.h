// ChangePUI: the hero picker ("ChangePUI/ChangePUI"), opened by show-window events of the world
// tables: one HeroChangeItem per unlocked hero; picking one makes it the current hero.
//
// Nodes: "Btn_Back", "Hero/List/View/Content" and in it "NUll", kept last.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"

namespace tl {

class ChangePUI : public BaseWindow {
 public:
  engine::Handle<engine::Node> mContentPanel;
  engine::Handle<engine::Node> Heronull;
  engine::Handle<engine::Button> Back;

  void DoStart() override;
};

}  // namespace tl
