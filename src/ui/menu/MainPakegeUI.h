// MainPakegeUI: the gift-code window ("SettingUI/MainPackgeUI", top layer, from the settings).
// The player types a code of the game's own table (page "exch"; no network) and redeems it once:
// its reward is granted and its lines show as stacked prompts. Empty, unknown and used codes are
// answered by a prompt each; the window stays open.
//
// Nodes: "Input", "Btn_Ok", "Btn_Close".
#pragma once

#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/BaseWindow.h"

namespace tl {

class MainPakegeUI : public BaseWindow {
 public:
  static constexpr std::string_view EmptyTip = "请填入礼包码";
  static constexpr std::string_view UnknownTip = "礼包码无效";
  static constexpr std::string_view UsedTip = "礼包码已使用";

  engine::Handle<engine::InputField> PacageStr;
  engine::Handle<engine::Button> Btn_Sure;
  engine::Handle<engine::Button> Btn_Close;

  // Redeems the typed code. Only the emptiness test trims it: a code typed with blanks around it
  // is not found.
  void OnClicksure();

 protected:
  // Finds and wires the field and the two buttons.
  void onCreate() override;
};

}  // namespace tl
