// MainUI: the main menu ("MainUI/MainUI", middle layer), the hub between runs; opened when
// loading ends and built afresh by UIMgr::BackToMain after every run. Until the player has chosen
// how to enter since the application started (store login, or play without it:
// GlobalData::misLoding), only the two entry buttons show; then the seven main buttons and the
// picture "Waeting". The currency panel of the shop and the personal space ("Money", top layer)
// is opened and closed through it.
//
// The leaderboard (RankUI) opens once its ranking has arrived from the leaderboard service.
//
// Nodes: "Btn_Setting", "Btn_Rank", "Btn_Achievement", "Btn_Start", "Btn_MySpace", "Btn_Shop",
// "Btn_Team", "Btn_Wact" (store login), "Btn_OtherP" (enter without login), "Waeting".
#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"
#include "ui/menu/MoneyList.h"

namespace tl {

class MainUI : public BaseWindow {
 public:
  static constexpr std::string_view NotOpenTip = "该功能尚未开放";
  // The top layer's currency panel: its node name, and its template under "Prefab/UI/Window/".
  static constexpr std::string_view MoneyName = "Money";
  static constexpr std::string_view MoneyPrefab = "MySpaceUI/Money";

  // The top layer's currency panel, once found or made.
  engine::Handle<tl::MoneyList> MoneyList;
  engine::Handle<engine::Button> Btn_Setting;
  engine::Handle<engine::Button> Btn_Rank;
  engine::Handle<engine::Button> Btn_Achievement;
  engine::Handle<engine::Button> Btn_Start;
  engine::Handle<engine::Button> Btn_MySpace;
  engine::Handle<engine::Button> Btn_Shop;
  engine::Handle<engine::Button> Btn_Team;
  engine::Handle<engine::Button> Btn_Watch;
  engine::Handle<engine::Button> Btn_OtherP;
  engine::Handle<engine::Node> Weatting;

  // Shows the currency panel: the known one, else the active node "Money", else one made from
  // its template on the top layer.
  void OpenMoneyList();
  void CloseMoneyList();
  // Opens the settings ("SettingUI/SetUI", middle layer).
  void OpenSetting();
  // The seven main buttons and "Waeting" show, the two entry buttons hide.
  void GotoInGame();
  // The store login succeeded: the player entered through it.
  void OnLogin();

  // Binds the buttons.
  void DoStart() override;

 protected:
  // Finds the buttons; enters at once when the player already entered since the application
  // started, else asks the store login whether the player is logged in.
  void onCreate() override;

 private:
  void bind(engine::Handle<engine::Button>& button, void (MainUI::*action)());
  // The guide hit point "1", once per saved game.
  static void SendLoginGuide();

  void OnClickRank();
  void OnClickAchievement();
  void OnClickStart();
  void OnClickMySpace();
  void OnClickShop();
  void OnClickTeam();
  void OnClickWatch();
  void OnClickOtherP();
  void OnClickSetting();
};

}  // namespace tl
