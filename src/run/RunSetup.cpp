/*
 * Spreads a pool of attribute points and turns them, with the chosen goods, into a started run.
 * Callers set the pool, read the hero's base values with changeHe and add points; StartGame then
 * writes the sums through DoEnter, moves the goods to the hero and opens the run. AddPoint and
 * ClaenPoint keep NPoint plus the added points equal to APoint. BeginRunScreen later uses up the
 * goods that were carried in.
 */
#include "run/RunSetup.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/WindowPort.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "rules/ValueTypes.h"
#include "run/TxtGame.h"
#include "util/BaseDebug.h"
#include "util/MyTools.h"

namespace tl {

// Leaves mAdd alone, so it belongs before the first AddPoint; otherwise the spent and unspent
// points no longer sum to the pool.
void RunSetup::SetPoint(int32_t num) {
  APoint = NPoint = num;
}

void RunSetup::changeHe() {
  HeroData* hero = GameTools::GetCurHero();
  for (size_t i = 0; i < mBase.size(); ++i)
    mBase[i] = hero ? hero->GetExParamI(HeroData::BodyBaseID + static_cast<int32_t>(i)) : 0;
}

bool RunSetup::AddPoint(int32_t id, int32_t num) {
  // Only a plus needs points left; a minus also passes at 0, so points can be taken back from a
  // spent pool.
  if (id < Body || id > Luck || (NPoint <= 0 && num > 0)) return false;
  int32_t& added = mAdd[static_cast<size_t>(id - 1)];
  if (added + num < 0) return false;
  added += num;
  NPoint -= num;
  return true;
}

void RunSetup::ClaenPoint() {
  mAdd.fill(0);
  NPoint = APoint;
}

void RunSetup::AddAllPoint(int32_t id) {
  ClaenPoint();
  AddPoint(id, NPoint);
}

void RunSetup::RandP() {
  ClaenPoint();
  // Each draw is from 0 to what is left, both included. From a pool of 15, draws of 6, 4 and 3
  // leave 2 for Luck.
  for (int32_t id = Body; id < Luck; ++id) AddPoint(id, MyTools::getRandom(NPoint + 1));
  AddPoint(Luck, NPoint);
}

void RunSetup::DoEnter() {
  HeroData* hero = GameTools::GetCurHero();
  if (!hero) {
    BaseDebug::printError("RunSetup.DoEnter 没有当前英雄!");
    return;
  }
  hero->ClearAllTempParam();
  hero->SetExParamI(HeroData::LifeID, hero->GetExParamI(HeroData::LifeBaseID),
                    SetValueTypeEnum::Set);
  // mBase comes from the last changeHe; without that call for the current hero it still holds
  // zeros or another hero's values.
  for (size_t i = 0; i < mBase.size(); ++i)
    hero->SetExParamI(HeroData::RunBodyID + static_cast<int32_t>(i), mBase[i] + mAdd[i],
                      SetValueTypeEnum::Set);
}

std::vector<int32_t> RunSetup::NotOwned(const std::vector<int32_t>& carriedGoodsIDs) {
  GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
  std::map<int32_t, int32_t> wanted;
  // Units are counted per id: for the list 5, 5, 7 with one unit of 5 held, two are wanted, and 5
  // is reported once.
  for (const int32_t id : carriedGoodsIDs) ++wanted[id];
  std::vector<int32_t> missing;
  for (const int32_t id : carriedGoodsIDs) {
    const Goods* held = goods.FindSaveGoods(id);
    if ((!held || held->getNum() < wanted[id]) &&
        std::find(missing.begin(), missing.end(), id) == missing.end())
      missing.push_back(id);
  }
  return missing;
}

TxtDirector* RunSetup::StartGame(const std::vector<int32_t>& carriedGoodsIDs) {
  HeroData* hero = GameTools::GetCurHero();
  // Must come before the carried goods are added, or it would clear them too.
  if (hero) hero->Clear();
  DoEnter();
  GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
  for (const int32_t id : carriedGoodsIDs) {
    // Taken unit by unit: a count that would fall below 0 is a unit the player does not have.
    const Goods* held = goods.FindSaveGoods(id);
    if (!held || held->getNum() < 1) {
      BaseDebug::printError(fmt::format("RunSetup.StartGame 没有这个物品，不能带入! id:{}", id));
      continue;
    }
    if (std::shared_ptr<Goods> carried = goods.DecGoodsCreate(id, 1); carried && hero)
      hero->AddGoodsLong(std::move(carried));
  }
  // The goods are already with the hero here, as BeginRunScreen uses them when the run screen
  // opens.
  TxtDirector* director = nullptr;
  if (WindowPort::Get())
    director = OpenTxtGame(true);
  else
    BaseDebug::printError("RunSetup.StartGame 没有窗口管理器! 无法开始");
  WorldData* world = GameTools::GetCurWorld();
  if (!world) return director;
  // Raised before the broadcast, so that a listener sees the new count.
  world->mLoopCount = static_cast<int8_t>(world->mLoopCount + 1);
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::PartGameStartEvent, {world->mID});
  return director;
}

void BeginRunScreen() {
  GlobalData::Ins().mycoin = GameTools::GetGold();
  HeroData* hero = GameTools::GetCurHero();
  if (!hero) return;
  // A copy: using a goods may change the list.
  const std::vector<std::shared_ptr<Goods>> carried = hero->GetGoodsList();
  for (const std::shared_ptr<Goods>& goods : carried) {
    if (goods->IsEquip()) continue;
    // Fixed before the loop, since a use may change the count.
    const int32_t uses = goods->getNum() < 2 ? 1 : goods->getNum();
    for (int32_t n = 0; n < uses; ++n) goods->DoUse();
  }
}

}  // namespace tl
