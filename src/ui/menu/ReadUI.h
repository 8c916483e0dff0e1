// ReadUI: a text to read, closed by its one button: the user terms ("LoadingUI/UserUI") and the
// privacy terms ("LoadingUI/AgreetUI") over the consent window, and the age notice
// ("LoadingUI/YearUI") over the loading window. The text itself is the template's.
//
// Nodes: "Btn_ReAd".
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"

namespace tl {

class ReadUI : public BaseWindow {
 public:
  engine::Handle<engine::Button> Sure;

 protected:
  // "Btn_ReAd" plays "Click" and closes the window.
  void onCreate() override;
};

}  // namespace tl
