/*
 * Keeps six number texts in step with the loaded game's parameters. onCreate resolves the texts,
 * onEnable subscribes to two broadcasts and onDisable drops them again. The callbacks ignore the
 * broadcast's arguments and read the present amounts afresh.
 */
#include "ui/menu/MoneyList.h"

#include <string>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"

namespace tl {

namespace {

// Without loaded data or without the text node nothing is written, and the template's text stays.
void showAmount(engine::Text* text, int32_t paramID) {
  if (GlobalData* data = LoadedGameData(); data && text)
    text->setText(std::to_string(data->GetExParamI(paramID)));
}

}  // namespace

void MoneyList::onCreate() {
  Coin = FindComponent<engine::Text>(*this, "Coin/Num");
  Wite = FindComponent<engine::Text>(*this, "Wite/Num");
  Green = FindComponent<engine::Text>(*this, "Green/Num");
  Blue = FindComponent<engine::Text>(*this, "Blue/Num");
  Perpo = FindComponent<engine::Text>(*this, "Perpo/Num");
  Yellow = FindComponent<engine::Text>(*this, "Yellow/Num");
}

void MoneyList::onStart() {
  ShowCoin();
  ShowGems();
}

void MoneyList::onEnable() {
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  mOnGold = bus.add(BroadcastEnum::ChangeGold, [this](const BoxList&) { ShowCoin(); });
  mOnGems = bus.add(BroadcastEnum::ChangeDiamond, [this](const BoxList&) { ShowGems(); });
  ShowCoin();
  ShowGems();
}

void MoneyList::onDisable() {
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  // Undoes what onEnable added. Without it each new activation would add another pair of
  // callbacks, and those would still reach a hidden panel.
  bus.remove(BroadcastEnum::ChangeGold, mOnGold);
  bus.remove(BroadcastEnum::ChangeDiamond, mOnGems);
}

void MoneyList::ShowCoin() {
  showAmount(Coin.get(), CoinID);
}

void MoneyList::ShowGems() {
  showAmount(Wite.get(), WiteID);
  showAmount(Green.get(), GreenID);
  showAmount(Blue.get(), BlueID);
  showAmount(Perpo.get(), PerpoID);
  showAmount(Yellow.get(), YellowID);
}

}  // namespace tl
