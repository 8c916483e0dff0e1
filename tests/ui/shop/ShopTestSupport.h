// Helpers of the exchange shop tests: the game on the shipped content brought to the main menu as
// a player enters it, the currency panel of the top layer, the shop opened through the menu's
// button, the scene paths of the shop and its buy window, and the currencies.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/GlobalData.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "rules/ValueTypes.h"
#include "ui/BaseUIMgr.h"
#include "ui/menu/MoneyList.h"
#include "ui/setup/SetupTestSupport.h"

namespace tl::testing {

inline const std::string kMenu = kMiddle + "MainUI/";
inline const std::string kShop = kMiddle + "GodSpaceUI/";
inline const std::string kEntries = kShop + "Scroll View/Viewport/Content/";
inline const std::string kBuyWindow = kTop + "BuyItemUI";
inline const std::string kBuy = kBuyWindow + "/";
inline const std::string kPanelNode = kTop + "Money";
inline const std::string kPanel = kPanelNode + "/";

inline constexpr int32_t kGold = GlobalData::GoldID;
inline constexpr int32_t kGreenGem = 1000002;
inline constexpr int32_t kBlueGem = 1000003;
inline constexpr int32_t kPurpleGem = 1000004;
inline constexpr int32_t kYellowGem = 1000005;

// Entry n (1, 2, …) of the selected tab.
inline std::string entry(int n, const std::string& inside = "") {
  return kEntries + "ShopItem" + std::to_string(n) + (inside.empty() ? "" : "/" + inside);
}
inline std::string tab(int n) {
  return kShop + "ToggleList/Toggle_" + std::to_string(n);
}

inline void setCurrency(int32_t id, int32_t amount) {
  GlobalData::Ins().SetExParamI(id, amount, SetValueTypeEnum::Set);
}
inline int32_t currency(int32_t id) {
  return static_cast<int32_t>(GlobalData::Ins().GetProperty(id));
}

// The game on the shipped content at the main menu, entered without the store login.
struct ShopGame : SetupGame {
  ShopGame() : SetupGame(TL_RESOURCES_DIR) {
    game().advance(0.1);
    click(kMiddle + "PrivacyUI/Btn_Sure");
    game().advance(4);
    click(kMenu + "Btn_OtherP");
    game().step();
  }

  // The top layer's currency panel as its template lays it out ("Money" with the six amounts);
  // the main menu shows the active node of that name.
  MoneyList& placeMoneyPanel() {
    engine::Node& panel = ui().GetTrans("UITop")->createChild("Money");
    for (const char* c : {"Coin", "Wite", "Green", "Blue", "Perpo", "Yellow"})
      panel.createChild(c).createChild("Num").addComponent<engine::Text>();
    return panel.addComponent<MoneyList>();
  }

  // The local wall-clock time the game reads.
  void setTime(int year, int month, int day, int hour, int minute, int second) {
    game().clock().setTicks(engine::ticksFromLocalDate(year, month, day, hour, minute, second));
  }

  void openShop() {
    click(kMenu + "Btn_Shop");
    game().step(2);
  }
  void openTab(int n) {
    click(tab(n));
    game().step();
  }
  // Entry n's buy window, then its buy button.
  void buy(int n) {
    click(entry(n));
    game().step();
    click(kBuy + "Btn_Buy");
    game().step();
    confirmAnnouncements();
  }
};

}  // namespace tl::testing
