// SetUI: the settings ("SettingUI/SetUI", middle layer, from the main menu). Three switches —
// sound effects, music, vibration — each with its check mark "Gou" and a state text, the
// gift-code window ("SettingUI/MainPackgeUI", top layer), the store platform's community page,
// and a close button. The switches are GlobalData's, saved with the game data, and go through
// SoundMgr.
//
// Nodes: "Panel/Btn_Sound", "Panel/Btn_Music", "Panel/Btn_Shake", each with "Gou" and "State";
// "Panel/Btn_Rew", "Panel/Btn_Sq", "Panel/Btn_Close".
#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class SetUI : public BaseWindow {
 public:
  // The state text of a switch.
  static constexpr std::string_view SwitchOnText = "开";
  static constexpr std::string_view SwitchOffText = "关";

  engine::Handle<engine::Button> soundBtn;
  engine::Handle<engine::Button> musicBtn;
  engine::Handle<engine::Button> shakeBtn;
  engine::Handle<engine::Button> mBtnClose;
  engine::Handle<engine::Button> mBtnRew;
  engine::Handle<engine::Button> mBtnSq;
  engine::Handle<engine::Node> mImgSound;
  engine::Handle<engine::Node> mImgMusic;
  engine::Handle<engine::Node> mImgShake;
  engine::Handle<engine::Text> mTxtSound;
  engine::Handle<engine::Text> mTxtMusic;
  engine::Handle<engine::Text> mTxtShake;

  // Effects flip first, so the click is heard only when they are now on.
  void onClickSound();
  void onClickMusic();
  void onClickShake();
  // The check marks and state texts of the three switches as they are now.
  void ShowSwitches();

 protected:
  // Finds and wires the buttons and shows the switches.
  void onCreate() override;
};

}  // namespace tl
