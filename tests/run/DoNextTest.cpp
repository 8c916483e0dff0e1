/*
 * Steps a run's story with DoNext and checks which event ends up current, what the run screen was
 * shown and what was logged. A source event is made current, directly or through next(source,
 * round), DoNext then applies that event's successor rules, and a result equal to the source means
 * the story did not move. The hero's life is watched alongside: a death brings in the world's
 * death event, either as the life parameter is written or at the tap that arms the check. The data
 * and event managers are singletons and draws use events up, so each test builds its own PackRun
 * and the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "rules/ValueTypes.h"
#include "run/RunFixture.h"
#include "tables/ExcelTools.h"

namespace tl {
namespace {

using testing::PackRun;

TEST(DoNext, TheFirstTapRunsTheStartEventsAndALaterOneOnlyWithoutARound) {
  PackRun run;
  ASSERT_NE(run.director, nullptr);
  run.director->DoNext(nullptr);
  EXPECT_EQ(run.current(), 2801);
  EXPECT_EQ(run.view().mShown, std::vector<int32_t>{2801}) << "the run screen shows it";

  // A current event of 0 at the end shows two things: reInit dropped 2801, and the tap put nothing
  // in its place.
  run.director->reInit(true);
  run.director->SetCurRound(SetValueTypeEnum::Set, 1);
  run.director->DoNext(nullptr);
  EXPECT_EQ(run.current(), 0) << "no start events once rounds have passed";
}

TEST(DoNext, EventListsRunInOrderAndTheShopListStopsTheScan) {
  PackRun run;
  // Each event shown replaces the current one, so next returns the last of the list. The shown
  // list also holds the source itself, which comes first.
  EXPECT_EQ(run.next(2810), 2813);
  EXPECT_EQ(run.view().mShown, (std::vector<int32_t>{2810, 2811, 2812, 2813}));

  // Event 13001002 leaves no trace in the returned id, so the rise of parameter 3005 by 1 is what
  // proves that it ran.
  const int32_t before = GlobalData::Ins().GetExParamI(3005);
  EXPECT_EQ(run.next(2815), 2811) << "the entry after the shop list is not reached";
  EXPECT_EQ(GlobalData::Ins().GetExParamI(3005), before + 1) << "event 13001002 ran";
}

TEST(DoNext, RulesThatDecideNothingLeaveTheStoryWhereItIs) {
  struct Case {
    int32_t source;
    const char* why;
  };
  for (const Case& c : {Case{2840, "choices wait for a pick"}, Case{2841, "no successor rules"},
                        Case{2838, "a rescue entry whose second element is not 1"}}) {
    PackRun run;
    EXPECT_EQ(run.next(c.source), c.source) << c.why;
  }
}

TEST(DoNext, ARoundGateFiresFromItsRoundAndBeforeThatADrawOfTheRoundFollows) {
  struct Case {
    int32_t round;
    std::set<int32_t> possible;
  };
  // Draws are random, so a case holds the set of allowed results. The gate opens at round 5 and
  // stays open: rounds 5 and 9 both give 2821, while rounds 1 and 2 draw from their own events. An
  // empty set means that the story stays on 2820 and the failure is logged.
  for (const Case& c : {Case{5, {2821}}, Case{9, {2821}}, Case{4, {}}, Case{1, {2860, 2861}},
                        Case{2, {2860, 2863}}}) {
    PackRun run;
    const int32_t shown = run.next(2820, c.round);
    if (c.possible.empty()) {
      EXPECT_EQ(shown, 2820) << "round 4 has no drawable event";
      EXPECT_TRUE(run.game.log().contains("TxDirector.DoNext 没有可执行的下一事件! 当前回合数:4"));
    } else {
      EXPECT_TRUE(c.possible.contains(shown)) << c.round << " drew " << shown;
    }
  }
}

TEST(DoNext, TheLastGateOrGroupEntryDecidesWhatTheRoundsDrawIsLimitedTo) {
  PackRun run;
  std::set<int32_t> groupLast, gateLast;
  // Repetition makes the random sets dependable: with two equally likely events, 30 draws miss one
  // of them about once in 500 million runs. Both sources share one run, so 2860 also has to
  // survive being drawn many times.
  for (int i = 0; i < 30; ++i) {
    groupLast.insert(run.next(2826, 2));
    gateLast.insert(run.next(2825, 2));
  }
  EXPECT_EQ(groupLast, std::set<int32_t>{2860}) << "group 2802 without the never-drawn 2862";
  EXPECT_EQ(gateLast, (std::set<int32_t>{2860, 2863})) << "the gate asked for any event";
  // The group is fetched again after the draws, so a size of 1 shows that the spent event was
  // removed from the registry's list and not just passed over by the draw.
  const std::vector<TxtGameWorldEvt*>& group = EventMgr::Ins()->GetDialogGroupEvt(2802);
  EXPECT_EQ(group.size(), 1u) << "the spent event left its group for good";
}

TEST(DoNext, AGroupDrawUsesUpItsEventsThenFallsBackOrReports) {
  PackRun run;
  // A set ignores the order of the two draws, yet it holds two ids only if no event came twice.
  // These draws must come first, because the third call relies on the group being empty.
  std::set<int32_t> drawn = {run.next(2830), run.next(2830)};
  EXPECT_EQ(drawn, (std::set<int32_t>{2861, 2864})) << "each drawn once";
  EXPECT_EQ(run.next(2830), 2830);
  EXPECT_TRUE(run.game.log().contains("TxtDirector.DoNext 无可随机事件! 组别id:2803"));
  EXPECT_EQ(run.next(2831, 3), 2821) << "from round 3 the fallback event";
  EXPECT_EQ(run.next(2832), 2832);
  EXPECT_TRUE(run.game.log().contains("无可随机事件! 组别id:2809"));
}

TEST(DoNext, TheRescueEntryOffersTheRescueOnlyToAHeroWithTheRescueGene) {
  {
    // The inner block ends this run before the next one is built, as both work on the same
    // singletons.
    PackRun run;
    EXPECT_EQ(run.next(2835), 2836) << "no rescue gene: the refusal event";
    EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow("BackUI"), nullptr);
  }
  PackRun run;
  HeroData& hero = *GlobalData::Ins().GetCurHero();
  hero.mDNAGoodsList.at(901) = true;  // the rescue gene of its chain
  EXPECT_EQ(run.next(2835), 2835);
  auto* offer = dynamic_cast<ReBackUI*>(BaseUIMgr::Ins()->getDicWindow("BackUI"));
  ASSERT_NE(offer, nullptr);
  // Accepting leads to 2837 and declining to 2836, the event a hero without the gene reaches at
  // once. Until the player answers, 2835 stays current.
  EXPECT_EQ(offer->nextId, 2837);
  EXPECT_EQ(offer->mDownID, 2836);
  // Its rewards were granted, but a rescue check shows no reward line.
  ASSERT_FALSE(run.view().mGranted.empty());
  EXPECT_TRUE(run.view().mGranted.back().mAny);
  EXPECT_FALSE(run.view().mGranted.back().mShowLine);
}

TEST(DoNext, AnEntryShorterThanItsFormIsAContentError) {
  PackRun run;
  // An entry's elements are read only when its rule needs them, so the same short row passes at
  // round 1 and throws at round 5.
  EXPECT_NO_THROW(run.next(2850, 1)) << "below its round the gate needs no event";
  EXPECT_THROW(run.next(2850, 5), MissingKeyError);
}

TEST(TxtDirectorDeath, LifeAtZeroRunsTheWorldsDeathEventOnceTheFirstTapArmedTheCheck) {
  PackRun run;
  HeroData& hero = *GlobalData::Ins().GetCurHero();
  // 2841 has no successor rules, so a tap leaves it current and a change to 2890 can come only
  // from the death check.
  EventMgr::Ins()->GetEvt(2841).DoEvent(nullptr);
  hero.SetExParamI(1011, 0, SetValueTypeEnum::Set);
  EXPECT_EQ(run.current(), 2841) << "not armed before the first tap";

  // Life has to be above zero again before the tap, or the arming tap would itself count as the
  // death.
  hero.SetExParamI(1011, 5, SetValueTypeEnum::Set);
  run.director->DoNext(nullptr);
  hero.SetExParamI(1011, 1, SetValueTypeEnum::Set);
  EXPECT_EQ(run.current(), 2841);
  // Writing the parameter is enough to trigger the death event; no tap follows.
  hero.SetExParamI(1011, -3, SetValueTypeEnum::Set);
  EXPECT_EQ(run.current(), 2890);
  EXPECT_EQ(run.director->mIsHeroLive, TxtDirector::HeroLive::Dead);

  // Moves the story off 2890 so that a second death would be visible.
  EventMgr::Ins()->GetEvt(2841).DoEvent(nullptr);
  hero.SetExParamI(1011, 0, SetValueTypeEnum::Set);
  EXPECT_EQ(run.current(), 2841) << "a hero dies once";
}

TEST(TxtDirectorDeath, AnArmedHeroDiesWhenLifeFallsToZeroOrBelow) {
  struct Case {
    int32_t life;
    bool dies;
  };
  // The cases sit around the limit: 1 survives, 0 dies, and -1 covers a loss that jumps past zero.
  for (const Case c : {Case{1, false}, Case{0, true}, Case{-1, true}}) {
    PackRun run;
    HeroData& hero = *GlobalData::Ins().GetCurHero();
    EventMgr::Ins()->GetEvt(2841).DoEvent(nullptr);
    hero.SetExParamI(1011, 5, SetValueTypeEnum::Set);
    run.director->DoNext(nullptr);  // the first tap arms the check
    ASSERT_EQ(run.director->mIsHeroLive, TxtDirector::HeroLive::Armed);
    const int32_t before = run.current();
    hero.SetExParamI(1011, c.life, SetValueTypeEnum::Set);
    EXPECT_EQ(run.current(), c.dies ? 2890 : before) << "life " << c.life;
    EXPECT_EQ(run.director->mIsHeroLive,
              c.dies ? TxtDirector::HeroLive::Dead : TxtDirector::HeroLive::Armed)
        << "life " << c.life;
    EXPECT_EQ(run.director->mDeathCount, c.dies ? 1 : 0) << "life " << c.life;
  }
}

TEST(TxtDirectorDeath, ALifeGoneBeforeTheCheckWasArmedIsADeathAtTheTapThatArmsIt) {
  PackRun run;
  HeroData& hero = *GlobalData::Ins().GetCurHero();
  EventMgr::Ins()->GetEvt(2810).DoEvent(nullptr);
  hero.SetExParamI(1011, 0, SetValueTypeEnum::Set);
  EXPECT_EQ(run.current(), 2810);
  // Forgets that 2810 was shown, so the list holds just what the tap brings. Had the tap gone on
  // to the successors, 2811 and the others would appear beside 2890.
  run.view().mShown.clear();
  run.director->DoNext(nullptr);
  EXPECT_EQ(run.view().mShown, std::vector<int32_t>{2890})
      << "the death event, and not the successors of 2810";
  EXPECT_EQ(run.director->mIsHeroLive, TxtDirector::HeroLive::Dead);
  EXPECT_EQ(run.director->mDeathCount, 1);
}

TEST(TxtDirector, DrawableEventsFollowThePageAndTheirRepetitions) {
  PackRun run;
  const auto ids = [&](int32_t round) {
    std::vector<int32_t> out;
    for (const TxtGameWorldEvt* evt : run.director->GetWorldEvtsByRound(round))
      out.push_back(evt->GetID());
    return out;
  };
  EXPECT_EQ(ids(1), (std::vector<int32_t>{2860, 2861}));
  EventMgr::Ins()->GetEvt(2861).DoEvent(nullptr);
  EXPECT_EQ(ids(1), std::vector<int32_t>{2860}) << "2861 was shown its one time";
  EXPECT_EQ(ids(3), std::vector<int32_t>{});
}

// The drawable events of a round are exactly the rows of the world's page that list the round
// (page order, the registry's event of the row's id) whose repetitions remain: for every world
// of the pack, every round its page lists and the rounds around them, before and after events
// of each world are used up.
TEST(TxtDirector, DrawableEventsAreThePagesRowsOfTheRoundForEveryWorld) {
  PackRun run;
  // Works out the expected list straight from the table rows, independently of the director. An
  // event of another class makes the cast null and is skipped.
  const auto scan = [](const WorldData& world, int32_t round) {
    std::vector<TxtGameWorldEvt*> out;
    for (const UniversData& row : *ExcelTools::getPageData(world.mWorldEvtName)) {
      const std::span<const int32_t> rounds = row.getIntArray("appearRoundList");
      if (std::ranges::find(rounds, round) == rounds.end()) continue;
      auto* evt = dynamic_cast<TxtGameWorldEvt*>(&EventMgr::Ins()->GetEvt(row.getID()));
      if (evt && evt->CanDoEvt()) out.push_back(evt);
    }
    return out;
  };
  WorldData* const played = run.director->mWorld;
  int compared = 0;
  for (auto& [worldID, world] : GlobalData::Ins().GetTotalWorlds()) {
    if (!ExcelTools::getPageData(world.mWorldEvtName, true)) continue;
    // The -1 gives a page without rounds something to compare. A page listing only round 3 is
    // checked at -1, 2, 3 and 4.
    std::set<int32_t> rounds{-1};
    for (const UniversData& row : *ExcelTools::getPageData(world.mWorldEvtName))
      for (const int32_t round : row.getIntArray("appearRoundList")) {
        rounds.insert(round - 1);
        rounds.insert(round);
        rounds.insert(round + 1);
      }
    run.director->mWorld = &world;
    // The unspent pass must come first, since spending is not undone. It sets positive counts to 0
    // and leaves other counts alone.
    for (const bool usedUp : {false, true}) {
      if (usedUp) {
        // Every limited event of the page that is drawn at some round is spent.
        for (const int32_t round : rounds)
          for (TxtGameWorldEvt* evt : scan(world, round))
            if (evt->mCanDoCount > 0) evt->mCanDoCount = 0;
      }
      for (const int32_t round : rounds) {
        // Scanned anew in each pass, so the expectation follows the spent counts. The lists hold
        // pointers, so the same event objects in the same order are required.
        const std::vector<TxtGameWorldEvt*> expected = scan(world, round);
        EXPECT_EQ(run.director->GetWorldEvtsByRound(round), expected)
            << "world " << worldID << ", round " << round << (usedUp ? ", used up" : "");
        // Counts the comparisons with a non-empty list; without it the test would pass even if
        // every list were empty.
        compared += !expected.empty();
      }
    }
  }
  // Gives the director back the world it was started in, since the loop pointed it at each world
  // in turn.
  run.director->mWorld = played;
  EXPECT_GT(compared, 0) << "the pack's worlds list rounds";
}

}  // namespace
}  // namespace tl
