/*
 * Rolls three offers from the current world's goods and sells them for the hero's points. Both
 * kinds of roll go through one helper, which draws indices with randCount and then fills the three
 * places together or leaves them untouched. The constructor rolls once, and because a world may
 * have no fitting goods, callers check HasOffer before showing anything. A refresh reads the
 * hero's points afresh, not from mLifePoint, which keeps the amount at opening.
 */
#include "run/RunShop.h"

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsBuy.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "rules/ValueTypes.h"
#include "util/MyTools.h"

namespace tl {

namespace {

int32_t survivalPoints() {
  HeroData* hero = GlobalData::Ins().GetCurHero();
  return hero ? hero->GetExParamI(HeroData::SurvivalID) : 0;
}

}  // namespace

RunShop::RunShop() : mLifePoint(survivalPoints()) {
  OrdinaryRand();
}

std::optional<std::vector<int32_t>> RunShop::randCount(int32_t count, int32_t maxNum) {
  if (maxNum <= 0) return std::nullopt;
  std::vector<int32_t> pool;
  // Padding with index 0 keeps the pool at least count long, so no draw meets an empty pool. For
  // count 3 and maxNum 2 it is 0, 0, 1, and the result is some order of these.
  if (maxNum < count) pool.assign(static_cast<size_t>(count - maxNum), 0);
  for (int32_t i = 0; i < maxNum; ++i) pool.push_back(i);
  std::vector<int32_t> drawn;
  for (int32_t n = 0; n < count; ++n) {
    const auto at = pool.begin() + MyTools::getRandom(static_cast<int>(pool.size()));
    drawn.push_back(*at);
    pool.erase(at);
  }
  return drawn;
}

bool RunShop::roll(bool senior) {
  const WorldData* world = GlobalData::Ins().GetCurWorld();
  if (!world) return false;
  const std::vector<const Goods*> goods =
      GlobalData::Ins().GetGoodsSys().GetWoldGoods(world->mID, senior);
  const auto picks =
      randCount(static_cast<int32_t>(mItems.size()), static_cast<int32_t>(goods.size()));
  if (!picks) return false;
  // The list is local but its pointers stay in mItems, so the goods they point to must outlive the
  // shop.
  for (size_t i = 0; i < mItems.size(); ++i) mItems[i] = goods[static_cast<size_t>((*picks)[i])];
  return true;
}

bool RunShop::OrdinaryRand() {
  return roll(false);
}

bool RunShop::SeniorRand() {
  return roll(true);
}

bool RunShop::HasOffer() const {
  for (const Goods* goods : mItems)
    if (!goods) return false;
  return true;
}

int32_t RunShop::BuyPrice(const Goods& goods) {
  const GoodsBuy* cost = goods.getBuySpend();
  return cost ? cost->GetBuyPrice() : 0;
}

bool RunShop::Affordable(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(mItems.size()) || !mItems[static_cast<size_t>(i)])
    return false;
  // Every cost, not only the first, which is the price shown.
  return mItems[static_cast<size_t>(i)]->enoughBuy();
}

RunShop::Result RunShop::RefreshOrdinary() {
  const int32_t points = survivalPoints();
  // Exactly 10 points are enough and leave 0; 9 are refused.
  if (points - RefreshCost < 0) return Result::NotEnoughPoints;
  if (HeroData* hero = GlobalData::Ins().GetCurHero())
    hero->SetExParamI(HeroData::SurvivalID, points - RefreshCost, SetValueTypeEnum::Set);
  OrdinaryRand();
  return HasOffer() ? Result::Done : Result::NoOffer;
}

RunShop::Result RunShop::Buy(int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(mItems.size()) || !mItems[static_cast<size_t>(i)])
    return Result::NoOffer;
  if (!Affordable(i)) return Result::NotEnoughPoints;
  HeroData* hero = GlobalData::Ins().GetCurHero();
  std::shared_ptr<Goods> bought =
      GlobalData::Ins().GetGoodsSys().CreateGoods(mItems[static_cast<size_t>(i)]->mID);
  // Checked before paying, so no points are spent without a hero or goods to receive them.
  if (!hero || !bought) return Result::NoOffer;
  if (bought->DoBuyInGame(true) == Goods::BuyResult::NotEnough) return Result::NotEnoughPoints;
  // Applied before the move below, after which bought is empty.
  if (!bought->IsEquip()) bought->DoUseDan();
  hero->AddGoodsLong(std::move(bought));
  return Result::Done;
}

}  // namespace tl
