// TxtDirector: the director of one text run. It holds the run's hero and world, the round counter
// and the current dialog event; moving from one dialog event to the next advances the round by
// the event's "liveRound" and ages the hero's buffs by as much. Init resets every event for a new
// run. Nothing of it is saved. It is the run port of the rules (the run in progress): a dialog
// event that runs becomes its current event and goes to its view.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "rules/RunPort.h"
#include "run/BaseDirector.h"

namespace tl {

class BaseEvent;
class BaseObj;
class GoodsPrice;
class HeroData;
class TxtGameWorldEvt;
class WorldData;

class TxtDirector : public BaseDirector, public RunPort {
 public:
  // The death check: not armed before the first tap, armed, or the hero has died (and was not
  // rescued since).
  enum class HeroLive : int32_t { Dead = -2, Unarmed = -1, Armed = 0 };
  // Where an offered rescue continues: the rescue event, and the refusal event (0: the end
  // screen).
  struct RescueOffer {
    int32_t mNextId = 0;
    int32_t mDownID = 0;
  };

  // The application's current director if it is a TxtDirector, else nullptr.
  static TxtDirector* Current();

  // World column of the death event.
  static constexpr std::string_view WorldDeadEvt = "deadEvt";
  static constexpr std::string_view PropertyEvtAppearRoundList = "appearRoundList";

  int32_t mCurRound = 0;
  TxtGameWorldEvt* mCurDialogEvt = nullptr;  // owned by the event registry
  WorldData* mWorld = nullptr;               // owned by GlobalData
  HeroData* mHero = nullptr;                 // owned by GlobalData
  HeroLive mIsHeroLive = HeroLive::Unarmed;
  // Deaths in this run: a rescued hero may die again.
  int32_t mDeathCount = 0;
  // The rescue offered and not answered yet, if any.
  std::optional<RescueOffer> mRescueOffer;

  // Sets hero and world, then reInit(true).
  void Init(HeroData* hero, WorldData* world);
  // Every event reset (and the world's page once more), pending delayed broadcasts dropped,
  // round 0, no current dialog event, no rescue offered, no death.
  void reInit(bool initPlayer);

  int32_t GetCurRound() const override { return mCurRound; }
  // Set, Add or Dec (any other set type changes nothing); a higher round ages the hero's buffs by
  // the difference.
  void SetCurRound(SetValueTypeEnum setType, int32_t value) override;
  TxtGameWorldEvt* GetCurDialogEvt() const override { return mCurDialogEvt; }
  // The previous event's "liveRound" passes (round and buffs), evt becomes current and NextEvt
  // announces the round and its id.
  void SetCurDialogEvt(TxtGameWorldEvt* evt) override;
  // To the active run session, else to the open in-run screen.
  void ShowDialog(TxtGameWorldEvt& evt) override;
  // Kept as mRescueOffer; the open rescue window is told too.
  void OfferRescue(int32_t nextId, int32_t downID) override;
  HeroData* GetHero() const { return mHero; }
  WorldData* GetWorld() const { return mWorld; }

  // Moves the story on: the world's start events at round 0 or less without a current event,
  // else the successor rules of the current event (choices wait for a pick). trigger is unused.
  void DoNext(BaseObj* trigger);
  // The events of a picked choice, in order.
  void DoChooseEvt(std::span<const int32_t> evtIDList);
  // The world's start events.
  std::vector<BaseEvent*> GetStartEvents() const;
  // The rewards of the current dialog event (resolved on first use); empty without one.
  std::vector<GoodsPrice*> GetCurEvtPrice() const;
  // The world's dialog events that may be drawn at round: "appearRoundList" holds it and
  // repetitions remain; page order. Answered from the registry's round index of the page.
  std::vector<TxtGameWorldEvt*> GetWorldEvtsByRound(int32_t round) const;
  // The death check on HeroHPChange while enabled.
  void RegistListen() override;
  // Armed, current director, life (1011) at 0 or less: the hero dies and the world's "deadEvt"
  // runs.
  void JudgeHeroDying();
  // Arms the death check, also after a death (a rescue gives the hero back its life); a life
  // already at 0 or less is a death at once.
  void ArmDeathCheck();

 protected:
  void createFSM() override;
  // Entering "START": the story moves on (the world's start events at the beginning), then
  // "FIGHT" at once.
  void startStart() override;

 private:
  // Runs one entry of a scan; answers true when DoNext ends there.
  // filter: the ids a random draw of the round is limited to (empty: any), none for no draw.
  bool runEntry(std::span<const int32_t> entry, std::optional<std::unordered_set<int32_t>>& filter);
  void drawByRound(const std::unordered_set<int32_t>& filter);
};

}  // namespace tl
