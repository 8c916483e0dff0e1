#include "run/RunEnd.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsPrice.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "rules/ValueTypes.h"
#include "run/TxtDirector.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

constexpr int32_t kSellForCoins = 2;

// The gold and the ending goods a reward names.
void readEndPrice(const GoodsPrice& price, RunEndResult& result) {
  // The value of the gold location sums every gold entry of the reward: counted once per reward.
  result.mAddGold += GameTools::GetPriceGold(price);
  const auto goods = static_cast<int32_t>(StdValueTypeEnum::GlobalGoods);
  const auto buf = static_cast<int32_t>(StdValueTypeEnum::GlobalBuf);
  const List2View<int32_t> locations = price.GetLocationParams();
  for (size_t i = 0; i < locations.size(); ++i) {
    const std::span<const int32_t> location = locations[i];
    if (location.size() < 2 || (location[0] != goods && location[0] != buf)) continue;
    const Goods* saved = GlobalData::Ins().GetGoodsSys().FindSaveGoods(location[1]);
    if (saved && saved->IsAchieve()) result.mEnding = saved;
  }
}

// Once per run end, however many rewards the ending has: the achievements count runs.
void broadcastEnd() {
  const WorldData* world = GameTools::GetCurWorld();
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  bus.doBroadcast(BroadcastEnum::PartGameEndEvent, {world ? world->mID : 0});
  bus.doBroadcast(BroadcastEnum::GameEndEvent, {});
  bus.doBroadcast(BroadcastEnum::GameEndAssignEvent, {});
}

bool forSale(const std::shared_ptr<Goods>& goods) {
  return goods && goods->getNum() > 0 && goods->GetRowInt("mustSell", 0) == kSellForCoins;
}

}  // namespace

RunEndResult SettleRunEnd() {
  RunEndResult result;
  const TxtDirector* director = TxtDirector::Current();
  const std::vector<GoodsPrice*> prices =
      director ? director->GetCurEvtPrice() : std::vector<GoodsPrice*>{};
  if (prices.empty()) {
    BaseDebug::printError("EndUI.DoStart Error! 奖励不能为空！");
    return result;
  }
  result.mHasPrices = true;
  for (const GoodsPrice* price : prices) readEndPrice(*price, result);
  broadcastEnd();

  if (HeroData* hero = GameTools::GetCurHero())
    std::ranges::copy_if(hero->GetGoodsList(), std::back_inserter(result.mSold), forSale);
  std::vector<std::shared_ptr<Goods>> saved;
  std::ranges::copy_if(GlobalData::Ins().GetGoodsSys().mGoodsList, std::back_inserter(saved),
                       forSale);
  // An account item that also sits in the hero's list is sold once.
  for (const std::shared_ptr<Goods>& goods : saved)
    if (std::ranges::find(result.mSold, goods) == result.mSold.end()) result.mSold.push_back(goods);
  if (!result.mSold.empty()) {
    result.mSaleGold = GameTools::GetSellGoldFromGoodsList(result.mSold);
    GameTools::SetGlobalGold(SetValueTypeEnum::Add, result.mSaleGold);
    // The account's goods are sold out of the account, or they would pay again at every end
    // (the run's own are emptied at the return to the main menu). The list keeps them as they
    // were sold.
    for (std::shared_ptr<Goods>& goods : result.mSold) {
      if (std::ranges::find(saved, goods) == saved.end()) continue;
      auto sold = std::make_shared<Goods>(*goods);
      goods->setNum(0);
      goods = std::move(sold);
    }
  }
  result.mAddCoin = RunCoinGain();
  return result;
}

int32_t RunCoinGain() {
  return GameTools::GetGold() - GlobalData::Ins().mycoin;
}

std::string LifeTimeText(int32_t rounds, int32_t roundSec) {
  switch (roundSec) {
    case 60:
      return fmt::format("{}分钟", rounds);
    case 3600:
      return fmt::format("{}小时", rounds);
    case 86400:
      return fmt::format("{}天", rounds);
    case 2592000:
      return fmt::format("{}月", rounds);
    case 31536000:
      return fmt::format("{}年", rounds);
    default:
      return std::to_string(rounds);
  }
}

}  // namespace tl
