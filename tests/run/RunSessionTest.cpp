// A run session on the pack's story world 1004 (2901 start → 2902 asks 大路 / 山路 / 发呆; the road
// opens the shop and ends at 2907; the mountain needs Body 20 or the hero falls and dies at 2960,
// whose rescue entry offers 2962 and refuses with 2961). Every window the run asks for fails to
// open, whatever templates the resources hold: the session must hold the run all the same.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "rules/ValueTypes.h"
#include "run/RunSession.h"
#include "ui/BaseUIMgr.h"

namespace tl {
namespace {

constexpr int32_t kWorld = 1004;
constexpr int32_t kHero = 1;

// The session is declared last, so it is built on a ready game and destroyed before it. Building
// the fixture starts no run; tests call start() or session.Start() themselves.
struct SessionRun {
  engine::SeededRandom random{3};
  testing::GameDriver game{TL_PACK_RESOURCES, [this] { engine::setRandomSource(&random); }};
  RunSession session;

  SessionRun() {
    for (const std::string_view path : {UINames::Game_UI, UINames::GetItem_UI, UINames::End_UI,
                                        UINames::ReBack_UI, UINames::AchieveUnlock_UI})
      BaseUIMgr::Ins()->setWindowStandIn(path, [](engine::Node*) { return nullptr; });
  }

  // The random source is a member, so the engine's pointer to it is cleared before the members are
  // destroyed.
  ~SessionRun() { engine::setRandomSource(nullptr); }

  // Starts with the Body given (the rest spread over IQ, Charm and Luck), with or without the
  // hero's rescue gene.
  void start(int32_t body, bool rescueGene = false) {
    if (rescueGene) {
      HeroData& hero = *GlobalData::Ins().GetHero(kHero);
      // Unlocks every gene still locked, the rescue gene among them. Those already unlocked are
      // skipped, so their effect is not applied a second time. A gene without a definition gets
      // just its flag.
      for (auto& [geneID, unlocked] : hero.mDNAGoodsList) {
        if (unlocked) continue;
        unlocked = true;
        if (const Goods* gene = GlobalData::Ins().GetGoodsSys().getStdGoodsByID(geneID))
          hero.DNAUnLock(*gene);
      }
    }
    RunSession::Setup setup;
    setup.mWorld = kWorld;
    setup.mHero = kHero;
    // What Body leaves of the 15 points goes into the second entry whole: a body of 10 gives 10,
    // 5, 0, 0. Keep body between 0 and 15, or an entry turns negative.
    setup.mPoints = {{body, 15 - body, 0, 0}};
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
    // without a run.
    ASSERT_TRUE(session.Start(setup));
    game.step(2);
  }
  // Taps (or picks) and lets two frames pass; answers the ids of the paragraphs shown.
  std::vector<int32_t> tap() {
    session.Tap();
    return shown();
  }
  std::vector<int32_t> choose(size_t i) {
    // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return nothing.
    EXPECT_TRUE(session.Choose(i));
    return shown();
  }
  // Taking the paragraphs also removes them, so a call answers what came up since the last one,
  // and an empty list means that nothing new was told.
  std::vector<int32_t> shown() {
    game.step(2);
    std::vector<int32_t> ids;
    for (const RunSession::Paragraph& p : session.TakeParagraphs()) ids.push_back(p.mEvtID);
    return ids;
  }
};

// The session refuses as a whole, unlike RunSetup::StartGame, which leaves out what is missing and
// starts: no unit is taken, no director is made and the world's loop count stays 0.
TEST(RunSession, GoodsTheAccountDoesNotHoldRefuseTheStart) {
  SessionRun run;
  engine::MemoryLogSink log;
  const engine::ScopedLogSink scoped(log);
  GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
  goods.FindSaveGoods(501)->setNum(1);
  RunSession::Setup setup;
  setup.mWorld = kWorld;
  setup.mHero = kHero;
  setup.mCarried = {501, 501};  // one unit more than held
  EXPECT_FALSE(run.session.Start(setup));
  EXPECT_TRUE(log.contains("RunSession.Start 没有这些物品，不能带入! id:501"));
  EXPECT_EQ(goods.FindSaveGoods(501)->getNum(), 1) << "nothing taken";
  EXPECT_EQ(run.session.Director(), nullptr);
  EXPECT_EQ(GlobalData::Ins().GetTotalWorlds().at(kWorld).mLoopCount, 0);

  // A refusal leaves the session usable: the same object starts once the setup asks for no more
  // than is held.
  setup.mCarried = {501};
  EXPECT_TRUE(run.session.Start(setup));
  EXPECT_EQ(goods.FindSaveGoods(501)->getNum(), 0);
  ASSERT_NE(GlobalData::Ins().GetCurHero()->GetGoods(501), nullptr);
}

TEST(RunSession, DrivesARunThroughItsShopToItsEndWithoutAnyWindow) {
  SessionRun run;
  run.start(10);
  EXPECT_EQ(run.session.Added(), (std::array<int32_t, 4>{10, 5, 0, 0}));
  ASSERT_NE(run.session.Director(), nullptr);

  // Done by hand instead of through tap(), which would take the paragraphs and keep their ids
  // alone, while text, date and grants are checked here.
  run.session.Tap();
  run.game.step(2);
  const std::vector<RunSession::Paragraph> first = run.session.TakeParagraphs();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].mText, "你来到测试镇。");
  EXPECT_EQ(first[0].mTime, "2020/1/1");
  EXPECT_TRUE(first[0].mGranted.mShowLine);
  EXPECT_EQ(first[0].mGranted.mTexts.size(), 2u) << "Body and gold";

  EXPECT_EQ(run.tap(), std::vector<int32_t>{2902});
  // Choices are there once 2902 has been shown; their positions are what Choose takes, so 0 is 大路.
  const std::vector<RunSession::Choice> choices = run.session.Choices();
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0].mText, "大路");
  EXPECT_TRUE(choices[2].mOpen);

  EXPECT_EQ(run.choose(0), std::vector<int32_t>{2903});
  EXPECT_FALSE(run.session.Choose(1)) << "the choices closed when one was picked";
  // Moving on from the road opens the shop, whose window cannot be built here.
  EXPECT_EQ(run.tap(), std::vector<int32_t>{2906});
  EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow("GetItemUI"), nullptr);
  // The shop belongs to the session and not to its window, so it has offers although the window is
  // null. LeaveShop takes the place of closing that window.
  RunShop* shop = run.session.Shop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->HasOffer());
  run.session.LeaveShop();
  EXPECT_EQ(run.session.Shop(), nullptr);

  EXPECT_EQ(run.tap(), std::vector<int32_t>{2907});
  EXPECT_EQ(run.session.Outcome(), nullptr)
      << "the ending is shown; the end screen comes at the tap";
  run.session.Tap();
  run.game.step(2);
  const RunEndResult* end = run.session.Outcome();
  ASSERT_NE(end, nullptr);
  ASSERT_NE(end->mEnding, nullptr);
  EXPECT_EQ(end->mEnding->mID, 10000);
  EXPECT_EQ(end->mAddGold, 50);
  // Tells an ordinary ending apart from a death, which leads to an end by way of the rescue.
  EXPECT_FALSE(run.session.Died());
}

// There are two ways to the settling: the frame after the request, or a caller who asks for the
// outcome before that frame. Whichever comes first settles, and the other must find it done.
TEST(RunSession, TheEndIsSettledOnceAtTheFrameAfterItWasAskedForOrWhenAskedFirst) {
  for (const bool waitAFrame : {true, false}) {
    SessionRun run;
    int settled = 0;  // settling sends the end broadcasts once
    Singleton<BroadcastMgr>::Ins().add(BroadcastEnum::GameEndEvent,
                                       [&](const BoxList&) { ++settled; });
    run.start(10);
    // The road again: 2901, 2902, the first choice, 2906 with the shop, and 2907 after leaving it.
    run.tap();
    run.tap();
    run.choose(0);
    run.tap();
    run.session.LeaveShop();
    run.tap();
    run.session.Tap();  // the end screen is asked for
    // The tap merely asks for the end screen; no broadcast may have gone out before a frame has
    // passed or the outcome is read.
    EXPECT_EQ(settled, 0);
    if (waitAFrame) {
      run.game.step(2);
      EXPECT_EQ(settled, 1) << "at the frame after, as the end screen's first frame";
    }
    const RunEndResult* end = run.session.Outcome();
    ASSERT_NE(end, nullptr) << waitAFrame;
    EXPECT_TRUE(end->mHasPrices);
    EXPECT_EQ(settled, 1) << waitAFrame;
    // When Outcome() settled first, the request is still waiting for its frame. That frame must
    // neither settle again nor replace the result, so the pointer stays the same.
    run.game.step(2);
    EXPECT_EQ(run.session.Outcome(), end);
    EXPECT_EQ(settled, 1) << "settled once";
  }
}

TEST(RunSession, ADeathOffersTheRescueToAHeroWithItsGeneAndTheOfferIsAnswered) {
  struct Case {
    bool gene;
    bool accept;
    std::vector<int32_t> after;  // what the tap (without the gene) or the answer shows
  };
  // Without the gene no offer is made, so accept has no effect in the last case and the refusal's
  // event 2961 is expected.
  for (const Case& c :
       {Case{true, true, {2962}}, Case{true, false, {2961}}, Case{false, false, {2961}}}) {
    SessionRun run;
    run.start(5, c.gene);
    run.tap();
    run.tap();
    // Too weak for the mountain: the fall takes the life, and the death event is told after it.
    EXPECT_EQ(run.choose(1), (std::vector<int32_t>{2905, 2960}));
    EXPECT_TRUE(run.session.Died());
    const std::vector<int32_t> tapped = run.tap();
    if (!c.gene) {
      EXPECT_FALSE(run.session.RescueOffered());
      EXPECT_EQ(tapped, c.after) << "without the gene the refusal runs at once";
      continue;
    }
    // With the gene the tap tells nothing, because the story waits for the answer to the offer.
    EXPECT_TRUE(tapped.empty());
    const std::optional<TxtDirector::RescueOffer> offer = run.session.RescueOffered();
    ASSERT_TRUE(offer);
    // mNextId is the event that follows accepting, mDownID the one that follows declining.
    EXPECT_EQ(offer->mNextId, 2962);
    EXPECT_EQ(offer->mDownID, 2961);
    if (c.accept) {
      EXPECT_TRUE(run.session.AcceptRescue());
    } else {
      run.session.DeclineRescue();
    }
    // Read with shown() and not tap(): the answer itself moves the story on, and a tap would carry
    // it one event further.
    EXPECT_EQ(run.shown(), c.after) << c.accept;
    EXPECT_FALSE(run.session.RescueOffered()) << "answered";
  }
}

TEST(RunSession, ARescuedHeroCanDieAgain) {
  SessionRun run;
  run.start(5, true);
  run.tap();
  run.tap();
  run.choose(1);
  // This tap brings up the rescue offer, so it has to come before AcceptRescue.
  run.tap();
  ASSERT_TRUE(run.session.AcceptRescue());
  EXPECT_EQ(run.shown(), std::vector<int32_t>{2962}) << "the rescue gives back 10 life";
  HeroData& hero = *GlobalData::Ins().GetHero(kHero);
  // Life is set to 0 from outside, with no event or tap, so the session has to notice the death
  // while frames pass.
  hero.SetExParamI(HeroData::LifeID, 0, SetValueTypeEnum::Set);
  EXPECT_EQ(run.shown(), std::vector<int32_t>{2960}) << "the death event once more";
  // The second death is counted on top of the first; the rescue does not reset the count.
  EXPECT_EQ(run.session.Director()->mDeathCount, 2);
  EXPECT_TRUE(run.session.Died());
}

// Begin() and a first tap must come to the same: both tell 2901, and the tap does not skip ahead
// to 2902.
TEST(RunSession, BeginningShowsTheStartOnceAndATapBeforeItBegins) {
  for (const bool tapFirst : {false, true}) {
    SessionRun run;
    EXPECT_FALSE(run.session.Begin()) << "no run yet";
    run.start(10);
    // Two frames have passed since the start, yet nothing is told until the session is begun.
    EXPECT_FALSE(run.session.Begun());
    if (tapFirst)
      run.session.Tap();
    else
      EXPECT_TRUE(run.session.Begin());
    EXPECT_EQ(run.shown(), std::vector<int32_t>{2901}) << tapFirst;
    EXPECT_TRUE(run.session.Begun());
    EXPECT_FALSE(run.session.Begin());
    EXPECT_TRUE(run.shown().empty()) << "begun once";
    EXPECT_EQ(run.tap(), std::vector<int32_t>{2902});
  }
}

TEST(RunSession, OnlyOneSessionIsActiveAndItEndsWithItsLife) {
  // A bare GameDriver, since SessionRun would bring a session of its own and Active() would not be
  // null.
  testing::GameDriver game(TL_PACK_RESOURCES);
  EXPECT_EQ(RunSession::Active(), nullptr);
  {
    RunSession first;
    RunSession second;
    // The first session keeps its place when a second is built; a newer one does not take over.
    EXPECT_EQ(RunSession::Active(), &first);
  }
  EXPECT_EQ(RunSession::Active(), nullptr);
  RunSession session;
  RunSession::Setup unknown;
  // The hero is a valid one, so the unknown world alone must be enough to refuse.
  unknown.mWorld = 4242;
  unknown.mHero = kHero;
  EXPECT_FALSE(session.Start(unknown));
  EXPECT_TRUE(game.log().contains("RunSession.Start 无对应世界或英雄! 世界:4242"));
  EXPECT_EQ(session.Director(), nullptr);
}

}  // namespace
}  // namespace tl
