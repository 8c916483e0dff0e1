// TxtDirector: the director of one text run. It holds the run's hero and world, the round counter
// and the current dialog event; moving from one dialog event to the next advances the round by
// the event's "liveRound" and ages the hero's buffs by as much. Init resets every event for a new
// run. Nothing of it is saved.
#pragma once

#include <cstdint>
#include <string_view>

#include "run/BaseDirector.h"

namespace tl {

class HeroData;
class TxtGameWorldEvt;
class WorldData;

class TxtDirector : public BaseDirector {
 public:
  // World column of the death event.
  static constexpr std::string_view WorldDeadEvt = "deadEvt";
  static constexpr std::string_view PropertyEvtAppearRoundList = "appearRoundList";

  int32_t mCurRound = 0;
  TxtGameWorldEvt* mCurDialogEvt = nullptr;  // owned by the event registry
  WorldData* mWorld = nullptr;               // owned by GlobalData
  HeroData* mHero = nullptr;                 // owned by GlobalData
  // -1: death checks not armed yet, 0: armed, -2: the hero has died.
  int32_t mIsHeroLive = -1;

  // Sets hero and world, then reInit(true).
  void Init(HeroData* hero, WorldData* world);
  // Every event reset (and the world's page once more), pending delayed broadcasts dropped,
  // round 0, no current dialog event.
  void reInit(bool initPlayer);

  int32_t GetCurRound() const { return mCurRound; }
  // Set, Add or Dec (any other set type changes nothing); a higher round ages the hero's buffs by
  // the difference.
  void SetCurRound(int32_t setType, int32_t value);
  TxtGameWorldEvt* GetCurDialogEvt() const { return mCurDialogEvt; }
  // The previous event's "liveRound" passes (round and buffs), evt becomes current and NextEvt
  // announces the round and its id.
  void SetCurDialogEvt(TxtGameWorldEvt* evt);
  HeroData* GetHero() const { return mHero; }
  WorldData* GetWorld() const { return mWorld; }

 protected:
  void createFSM() override;
};

}  // namespace tl
