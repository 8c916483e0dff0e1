// LoseUI: a defeat window ("MainUI/LoseUI"; no screen of this game opens it); each of its three
// buttons closes it.
//
// Nodes: "Panel/Btn_Close", "Panel/Btn_Retry", "Panel/Btn_Ok".
#pragma once

#include "ui/BaseWindow.h"

namespace tl {

class LoseUI : public BaseWindow {
 public:
  void pressClose() { backWindow(true); }
  void pressRetry() { backWindow(true); }
  void pressOK() { backWindow(true); }

 protected:
  void onCreate() override;
};

}  // namespace tl
