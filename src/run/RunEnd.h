// The end of a run: the gold and the ending named by the rewards of the event that ended it, the
// goods sold for coins, and the coins the run gained. The end screen and the text front both use
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class Goods;

struct RunEndResult {
  // The ending event had rewards ("EndUI.DoStart Error! 奖励不能为空！" is logged otherwise).
  bool mHasPrices = false;
  // Gold given by the ending event's rewards (location 3, 1000000).
  int32_t mAddGold = 0;
  // The ending: the last achievement goods among the rewards, or none.
  const Goods* mEnding = nullptr;
  // Goods sold at the end (run goods, then account goods, count above 0, "mustSell" 2, with a
  // sell price), with the counts sold, and the gold they fetched. The account's goods are taken
  // out of the account by the sale: these are copies of them as they were sold.
  std::vector<std::shared_ptr<Goods>> mSold;
  int32_t mSaleGold = 0;
  // Coins gained in the whole run (gold now − gold at the start of the run).
  int32_t mAddCoin = 0;
};

// Reads the rewards of the current dialog event, sends the end broadcasts (PartGameEndEvent,
// GameEndEvent, GameEndAssignEvent) once, sells the goods for sale, credits their gold and takes
// the sold account goods out. Call once per end.
RunEndResult SettleRunEnd();
// Gold now minus the gold recorded when the run started.
int32_t RunCoinGain();
// The run's length: the round count followed by the unit of one round of the world (60 "分钟",
// 3600 "小时", 86400 "天", 2592000 "月", 31536000 "年"; other lengths: the bare number).
std::string LifeTimeText(int32_t rounds, int32_t roundSec);

}  // namespace tl
