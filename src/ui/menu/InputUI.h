// InputUI: a text input with a confirm button ("SettingUI/InputUI"; no screen of this game opens
// it). The confirm button shows only while the field holds text; in its place an inactive one
// shows while it is empty.
//
// Nodes: "Input", "Btn_Ok", "Btn_CanNotPress", "Btn_Close".
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/BaseWindow.h"

namespace tl {

class InputUI : public BaseWindow {
 public:
  engine::Handle<engine::InputField> mInputField;
  engine::Handle<engine::Button> mBtnOk;
  engine::Handle<engine::Button> mBtnCanNotPress;

  // Shows mBtnOk or mBtnCanNotPress by whether the field holds text.
  void refreshInput();
  // Closes when the field holds text.
  void pressOk();
  void pressClose();

  void OnUsed(bool isActor) override;

 protected:
  void onCreate() override;
};

}  // namespace tl
