// GameTools: shortcuts the run and its screens use to reach the current hero, world, round and
// in-world time, and to count world achievements and the gold value of goods.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/ValueTypes.h"

namespace tl {

class Goods;
class GoodsPrice;
class HeroData;
class WorldData;

class GameTools {
 public:
  GameTools() = delete;

  static HeroData* GetCurHero();
  static WorldData* GetCurWorld();
  // The current round of the run in progress; 0 without one.
  static int32_t GetCurRound();
  // Sets the round of the run in progress; nothing without one.
  static void SetRound(SetValueTypeEnum setType, int32_t value);
  // The in-world moment in ticks: world start + round seconds × current round.
  static int64_t GetCurTimeSec();
  // The in-world moment as display text; the parts "startTime" hides are left out.
  static std::string GetCurTimeStr();
  // The gold a reward gives (all its entries at the gold location), rounded.
  static int32_t GetPriceGold(const GoodsPrice& price);
  // The gold the items would sell for; items without a sell price leave the list.
  static int32_t GetSellGoldFromGoodsList(std::vector<std::shared_ptr<Goods>>& goodsList);
  // Ids of the held world achievements, world by world in "WorldData" order.
  static std::vector<int32_t> GetAllAchieveIDList();
  static int32_t GetAllWorldAchieve();
  // Held world achievements of one world; a negative id counts all worlds.
  static int32_t GetWorldAchieve(int32_t worldID);
  // The live gold balance.
  static int32_t GetGold();
  static void SetGlobalGold(SetValueTypeEnum setType, int32_t value);
  static bool IsGold(int32_t id);
};

}  // namespace tl
