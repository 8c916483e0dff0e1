// WinUI: a victory window ("MainUI/WinUI"; no screen of this game opens it). While it is shown
// every scene actor is paused; each of its buttons resumes them and closes it, "Btn_Retry" after
// starting the current run over.
//
// Nodes: "Panel/Btn_Next", "Panel/Btn_Retry", "Panel/Btn_Quit".
#pragma once

#include "ui/BaseWindow.h"

namespace tl {

class WinUI : public BaseWindow {
 public:
  void pressNext();
  void pressRetry();
  void pressQuit();

  void DoEnable() override;

 protected:
  void onCreate() override;
};

}  // namespace tl
