// The identifiers of broadcasts. Table data may name any number, so values outside this list are
// valid identifiers too.
#pragma once

#include <cstdint>

namespace tl {

enum class BroadcastEnum : int32_t {
  SystemTimeScaleChange = 0,
  DecreasePlayerHP = 1,
  ChangeBeatMapLevel = 2,
  MusicTimeChange = 3,
  WeaponBuildTimeChange = 4,
  SaveGoodsNumChange = 5,
  NpcUnLockEvent = 101,
  NpcDNAUpEvent = 102,
  NpcUseGoodsEvent = 103,
  NpcPropertyNumEvent = 104,
  CoinCountEvent = 105,
  UseCoinCountEvent = 106,
  GemLevelEvent = 107,
  GameEndEvent = 108,
  PartGameEndEvent = 109,
  PartGameStartEvent = 110,
  GameEndAssignEvent = 111,
  TaskGold = 10000,
  TaskDiamond = 10001,
  WeaponBuildOk = 10002,
  OrderChange = 10003,
  AssistantChange = 10004,
  IntoChaosLand = 10005,
  ReachLevelChaosLand = 10006,
  FulfilTask = 10007,
  NextEvt = 30000,
  ChangeGold = 100000,
  ChangeDiamond = 100001,
  HeroAttackChange = 200000,
  HeroDefenceChange = 200001,
  HeroAttribideChange = 200003,
  HeroHPChange = 200100,
  GlobalGoodsChange = 500000,
  HeroGoodsChange = 501000,
};

}  // namespace tl
