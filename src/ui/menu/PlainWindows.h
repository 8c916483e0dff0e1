// Small windows that no screen of this game opens ("MainUI/GameWin", "MainUI/BGDIUI",
// "MainUI/RelationshipUI"): a panel with a close button, and no behaviour of their own.
//
// Nodes: "Panel/Btn_Close".
#pragma once

#include "engine/Node.h"
#include "ui/BaseWindow.h"

namespace tl {

// A window whose close button closes it.
class ClosableWindow : public BaseWindow {
 protected:
  void onCreate() override;
};

class GameWin : public ClosableWindow {
 public:
  // A goods button of the template: nothing happens.
  void pressProp(engine::Node* source) { (void)source; }
};

class BGDIUI : public ClosableWindow {};

class RelationshipUI : public ClosableWindow {};

}  // namespace tl
