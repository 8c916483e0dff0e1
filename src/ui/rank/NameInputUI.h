// NameInputUI: the name of the player's own leaderboard row ("RankUI/NameInputUI", top layer),
// opened by the leaderboard's rename button. The confirm button shows only while the field
// holds a name; confirming keeps the name in the global data, writes the save and shows the name
// in the open leaderboard. The name is shown locally only, never sent to the service.
//
// Nodes: "InputField", "Btn_Ok", "Btn_Close".
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/BaseWindow.h"

namespace tl {

class NameInputUI : public BaseWindow {
 public:
  std::string mName;  // the name typed, without surrounding spaces; empty at start
  engine::Handle<engine::Button> mBtnOK;
  engine::Handle<engine::InputField> mInput;

  void OnClickOK();

 protected:
  void DoStart() override;

 private:
  // Takes the field's text as the name and shows the confirm button while it is not empty.
  void takeText(const std::string& text);
};

}  // namespace tl
