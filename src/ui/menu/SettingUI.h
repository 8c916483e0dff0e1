// SettingUI: a second settings window ("SettingUI/SettingUI"; no screen of this game opens it):
// the sound-effect and vibration switches, each writing its state into its own label, and a close
// button.
//
// Nodes: "Panel/Btn_Sound/Text", "Panel/Btn_Shake/Text", "Panel/Btn_Close".
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class SettingUI : public BaseWindow {
 public:
  engine::Handle<engine::Button> soundBtn;
  engine::Handle<engine::Button> shakeBtn;
  engine::Handle<engine::Button> mBtnClose;

  // Flip the switch and write its new state: "音效:开" / "音效:关", "震动:开" / "震动:关".
  void onClickSound();
  void onClickShake();
  // Closes without a sound.
  void onClickClose();

 protected:
  // Finds and wires the buttons; the labels show the switches as they are.
  void onCreate() override;

 private:
  void showLabels();
};

}  // namespace tl
