// PysiUI: the privacy consent ("LoadingUI/PrivacyUI", middle layer), opened at start until the
// player has agreed once. Two links open the user terms and the privacy terms to read; agreeing
// sets GlobalData::Agreet (saved with the game data) and goes on to loading; refusing quits.
//
// Nodes: "bg/Btn_User", "bg/Btn_Agreet", "Btn_Sure", "Btn_Back".
#pragma once

#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"

namespace tl {

class PysiUI : public BaseWindow {
 public:
  engine::Handle<engine::Button> Uesr;
  engine::Handle<engine::Button> Agree;
  engine::Handle<engine::Button> Sure;
  engine::Handle<engine::Button> No;

  // Plays "Click" and opens the window name in the middle layer; with accept the player has
  // agreed: the flag is set and this window closes first.
  void OpenWindow(std::string_view name, bool accept);

 protected:
  // Finds and wires the four buttons.
  void onCreate() override;
};

}  // namespace tl
