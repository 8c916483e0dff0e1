// RunSession: one run as a front end drives it — the in-run screen, the text front, the content
// checker's automatic runs, a browser. It starts the run (world, hero, points, carried goods),
// collects the paragraphs the run shows with the rewards they dealt, offers the current dialog's
// choices, and holds what the run asks of the player in between: the in-run shop, the rescue
// offer, an achievement to confirm, and the end with its figures.
//
// It learns of the shop and the end screen when the run asks the window port for them, so it
// works with windows or without: a front end shows what the session holds. While a session lives
// it is the view of the run's director (the paragraphs go to it, not to an in-run screen), and
// only one lives at a time.
//
// Sections: start · paragraphs and choices · the shop · the rescue · achievements · the end
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "run/DialogView.h"
#include "run/RunEnd.h"
#include "run/RunPrices.h"
#include "run/RunShop.h"
#include "run/TxtDirector.h"

namespace tl {

class AchievementData;

class RunSession : public DialogView {
 public:
  // The attribute points of a run without adverts.
  static constexpr int32_t PointPool = 15;

  struct Setup {
    int32_t mWorld = 0;  // a WorldData id
    int32_t mHero = 0;   // a HeroParam id
    // The attribute points to spread: PointPool, and ten more for each advert watched.
    int32_t mPool = PointPool;
    // Body, IQ, Charm, Luck (each ≥ 0, summing to mPool); none: spread at random as the set-up
    // screen's random button does.
    std::optional<std::array<int32_t, 4>> mPoints;
    // Account goods taken along, one unit each.
    std::vector<int32_t> mCarried;
  };

  // A dialog event as the run showed it.
  struct Paragraph {
    int32_t mEvtID = 0;
    std::string mTime;       // the in-world time; empty when the event lets no rounds pass
    std::string mText;       // the dialog text
    GrantedPrices mGranted;  // its rewards, applied when it was shown
  };

  struct Choice {
    std::string mText;
    bool mOpen = false;  // it can still be picked
  };

  // Becomes the active session (replacing none) and watches the window port.
  RunSession();
  ~RunSession() override;
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  // The session that lives, or none.
  static RunSession* Active() { return mActive; }

  // ---- start ----------------------------------------------------------------------------------
  // Makes world and hero current, spreads the points (mPool) and starts the run
  // (RunSetup::StartGame). Answers false (logged), with nothing changed, for an unknown world or
  // hero or carried goods the account does not hold (RunSetup::NotOwned).
  bool Start(const Setup& setup);
  // The points added per attribute (Body, IQ, Charm, Luck) at the start.
  const std::array<int32_t, 4>& Added() const { return mAdded; }
  // The run's director, once the run has started; none before or without a run scene.
  TxtDirector* Director() const { return mDirector.get(); }

  // ---- paragraphs and choices -----------------------------------------------------------------
  // The paragraphs shown since the last call, oldest first.
  std::vector<Paragraph> TakeParagraphs();
  // Paragraphs shown and run windows asked for (shop, rescue, end, achievement) so far: a step
  // that changes it moved the story.
  int64_t Progress() const { return mProgress; }
  // The director's current dialog event, or none.
  const TxtGameWorldEvt* CurrentEvent() const;
  // Puts the director into its start state, once: the story begins (the world's start events
  // show). The in-run screen does it at its first frame. False when there is no run or it has
  // begun already.
  bool Begin();
  bool Begun() const { return mStarted; }
  // A tap on the run: begins it when it has not begun, else the director moves the story on.
  void Tap();
  // The current dialog event's choices; empty without any.
  std::vector<Choice> Choices() const;
  // Picks choice i: it and the choices connected to it close and its events run. False (nothing
  // happens) for a closed choice or one that is not there.
  bool Choose(size_t i);

  // ---- the shop -------------------------------------------------------------------------------
  // The in-run shop the run opened, while it is open and has offers (one without offers closes at
  // once, as the shop window does); none otherwise.
  RunShop* Shop();
  // Buys offer i; the shop closes unless the points were too few.
  RunShop::Result Buy(int32_t i);
  // The ordinary refresh; a shop left without offers closes.
  RunShop::Result Refresh();
  void LeaveShop();

  // ---- the rescue -----------------------------------------------------------------------------
  // The rescue offered and not answered, if any.
  std::optional<TxtDirector::RescueOffer> RescueOffered() const;
  // Takes the rescue: free while fewer than two were taken today (counted), then its event runs.
  // False (the offer stands) when it would need an advert.
  bool AcceptRescue();
  // Refuses it: the refusal event runs, or the end screen opens.
  void DeclineRescue();

  // ---- achievements ---------------------------------------------------------------------------
  // The completed achievement the announcement shows, or none.
  AchievementData* Announced() const;
  // Confirms it: the next queued one (if any) is announced and granted.
  void ConfirmAchievement();

  // ---- the end --------------------------------------------------------------------------------
  // The end's figures once the run asked for the end screen: settled at the frame after (as the
  // end screen settles at its first frame) or at this call, whichever comes first.
  const RunEndResult* Outcome();
  // The hero died in this run (also when a rescue brought it back).
  bool Died() const;

  // Shows the event (recorded and granted); the director's view while the session lives.
  void AddDialog(TxtGameWorldEvt& dialogEvt) override;

 private:
  void OnWindowAsked(std::string_view path);
  void SettleIfDue();

  static inline RunSession* mActive = nullptr;

  int32_t mWatch = 0;
  engine::Handle<TxtDirector> mDirector;
  bool mStarted = false;  // the director was put into its start state
  std::array<int32_t, 4> mAdded{};
  std::vector<Paragraph> mParagraphs;
  int64_t mProgress = 0;
  std::optional<RunShop> mShop;
  bool mEndDue = false;
  std::optional<RunEndResult> mEnd;
  // Gone with the session, for the settling it left scheduled.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace tl
