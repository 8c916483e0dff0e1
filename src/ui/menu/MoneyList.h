// MoneyList: a currency panel, the gold coins and the five gems as plain numbers. The main menu
// carries one; the exchange shop and the personal space show the panel "Money" on the top layer
// (MainUI::OpenMoneyList). While it is active it follows the changes of gold (ChangeGold) and of
// the gems (ChangeDiamond).
//
// Nodes: "Coin/Num", "Wite/Num", "Green/Num", "Blue/Num", "Perpo/Num", "Yellow/Num".
#pragma once

#include <cstdint>

#include "app/CallBack.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tl {

class MoneyList : public engine::Component {
 public:
  // The global parameters shown: gold, then the white, green, blue, purple and yellow gems.
  static constexpr int32_t CoinID = 1000000;
  static constexpr int32_t WiteID = 1000001;
  static constexpr int32_t GreenID = 1000002;
  static constexpr int32_t BlueID = 1000003;
  static constexpr int32_t PerpoID = 1000004;
  static constexpr int32_t YellowID = 1000005;

  engine::Handle<engine::Text> Wite;
  engine::Handle<engine::Text> Green;
  engine::Handle<engine::Text> Blue;
  engine::Handle<engine::Text> Perpo;
  engine::Handle<engine::Text> Yellow;
  engine::Handle<engine::Text> Coin;

  void ShowCoin();
  void ShowGems();

 protected:
  void onCreate() override;
  void onStart() override;
  // Listens to the two broadcasts and shows the amounts again: they may have changed while the
  // panel was hidden.
  void onEnable() override;
  void onDisable() override;

 private:
  CallBackU mOnGold;
  CallBackU mOnGems;
};

}  // namespace tl
