#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "app/AppTestSupport.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "rules/EventMgr.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTypes.h"
#include "run/RunFixture.h"
#include "run/TxtDirector.h"

namespace tl {
namespace {

using Shown = std::vector<std::pair<int32_t, int32_t>>;  // NextEvt: round, event id

// The game started on the test pack, and a director that took itself into use and began a run of
// hero 1 in world 1000, whose dialog events are the pack's page of dialog events:
//   2701 (group 2700, liveRound 1, canDoTimes 1), 2702 (group 2700, 1, unlimited),
//   2703 (group 2701, 0, 2).
struct TextRun {
  // Declared first and so destroyed last: the director is a component in this driver's node tree,
  // and the pointer below does not own it.
  testing::AppDriver driver{{}, TL_PACK_RESOURCES};
  TxtDirector* director = nullptr;
  Shown shown;

  TextRun() {
    driver.step();
    director = &driver.appNode().createChild("Director").addComponent<TxtDirector>();
    // Being taken into use enters the first state and makes this the application's director; Init
    // then begins the run with its hero and world.
    director->OnUsed(true);
    director->Init(GlobalData::Ins().GetHero(1), &GlobalData::Ins().GetTotalWorlds().at(1000));
    // The callback keeps a pointer to this fixture, so a TextRun must stay where it was built.
    Singleton<BroadcastMgr>::Ins().add(BroadcastEnum::NextEvt, [this](const BoxList& args) {
      shown.emplace_back(std::get<int32_t>(args.at(0)), std::get<int32_t>(args.at(1)));
    });
  }
  // A buff of the run's hero with that many rounds left (goods 510, limited rounds).
  Goods& buff(int32_t rounds) {
    std::shared_ptr<Goods> goods = GlobalData::Ins().GetGoodsSys().CreateGoods(510);
    goods->SetRestRoundNum(rounds);
    director->GetHero()->AddBuf(goods);
    return *goods;
  }
  static TxtGameWorldEvt& evt(int32_t id) {
    // The cast to a reference throws std::bad_cast when the id belongs to another kind of event,
    // which fails the test at once.
    return dynamic_cast<TxtGameWorldEvt&>(EventMgr::Ins()->GetEvt(id));
  }
  static std::vector<int32_t> group(int32_t id) {
    std::vector<int32_t> ids;
    for (const TxtGameWorldEvt* e : EventMgr::Ins()->GetDialogGroupEvt(id))
      ids.push_back(e->GetID());
    return ids;
  }
};

TEST(TxtDirector, EnteringItsFirstStateMakesItTheApplicationsDirector) {
  TextRun run;
  EXPECT_EQ(run.driver.app().getDirector<TxtDirector>(), run.director);
  EXPECT_EQ(run.director->mCurStateName, "INIT");
}

TEST(TxtDirector, EachShownEventLetThePreviousOnesRoundsPassAndIsAnnounced) {
  TextRun run;
  const Goods& buff = run.buff(10);
  for (int32_t id : {2701, 2703, 2702, 2702}) TextRun::evt(id).DoEvent(nullptr);
  // An event's rounds pass when its successor is shown. 2701 starts at 0 and its one round puts
  // 2703 at 1; 2703 lasts 0 rounds, so 2702 is at 1 as well; its own round puts the second 2702 at
  // 2. The last event's round has not passed yet, so the buff has lost 2 of its 10.
  EXPECT_EQ(run.shown, (Shown{{0, 2701}, {1, 2703}, {1, 2702}, {2, 2702}}));
  EXPECT_EQ(run.director->GetCurRound(), 2);
  EXPECT_EQ(buff.mRestRoundNum, 8) << "the hero's buffs age with the rounds";
  EXPECT_EQ(run.director->GetCurDialogEvt(), &TextRun::evt(2702));
  // Limited repetitions count down; unlimited ones stay.
  EXPECT_EQ(TextRun::evt(2701).mCanDoCount, 0);
  EXPECT_FALSE(TextRun::evt(2701).CanDoEvt());
  EXPECT_EQ(TextRun::evt(2703).mCanDoCount, 1);
  // -1 stands for unlimited and is not counted down, so two showings leave it as it was.
  EXPECT_EQ(TextRun::evt(2702).mCanDoCount, -1);
  EXPECT_TRUE(TextRun::evt(2702).CanDoEvt());
}

// Ageing follows the change of the round, not the operation: setting 9 from 4 takes 5 rounds off
// the buff, and Dec with -2 raises the round to 6 and takes 2. A fall gives nothing back, and an
// unknown set type changes neither value.
TEST(TxtDirector, TheRoundFollowsItsSetTypeAndOnlyARiseAgesTheBuffs) {
  struct Case {
    SetValueTypeEnum setType;
    int32_t value;
    int32_t round;     // from 4
    int32_t buffLeft;  // from 10
  };
  // 7 and -1 are set types a table may hold that name no operation.
  for (const Case& c :
       {Case{SetValueTypeEnum::Set, 2, 2, 10}, Case{SetValueTypeEnum::Set, 9, 9, 5},
        Case{SetValueTypeEnum::Add, 3, 7, 7}, Case{SetValueTypeEnum::Dec, 1, 3, 10},
        Case{SetValueTypeEnum::Dec, -2, 6, 8}, Case{static_cast<SetValueTypeEnum>(7), 9, 4, 10},
        Case{static_cast<SetValueTypeEnum>(-1), 9, 4, 10}}) {
    TextRun run;
    // Has to come before the buff is made, or this rise from 0 to 4 would already have aged it.
    run.director->SetCurRound(SetValueTypeEnum::Set, 4);
    const Goods& buff = run.buff(10);
    run.director->SetCurRound(c.setType, c.value);
    const int32_t code = static_cast<int32_t>(c.setType);
    EXPECT_EQ(run.director->GetCurRound(), c.round) << code << " " << c.value;
    EXPECT_EQ(buff.mRestRoundNum, c.buffLeft) << code << " " << c.value;
  }
}

TEST(TxtDirector, ANewRunRestoresRepetitionsGroupsAndRoundAndDropsPendingBroadcasts) {
  TextRun run;
  TextRun::evt(2701).DoEvent(nullptr);
  TextRun::evt(2703).DoEvent(nullptr);
  // A run shortens the groups it draws from.
  std::erase(EventMgr::Ins()->GetDialogGroupEvt(2700), &TextRun::evt(2701));
  // Left waiting on purpose: if it outlived the new run, the pair 9, 9 would turn up in shown.
  Singleton<BroadcastMgr>::Ins().DoBroadcastLater(BroadcastEnum::NextEvt, 0,
                                                  {int32_t{9}, int32_t{9}});
  // What the first run logged and announced is cleared here, so the checks below see the effects
  // of Init alone.
  run.driver.log().clear();
  run.shown.clear();

  run.director->Init(run.director->GetHero(), run.director->GetWorld());
  // Gives the delayed broadcast frames in which it would arrive if it were still pending.
  run.driver.step(3);
  EXPECT_EQ(run.director->GetCurRound(), 0);
  EXPECT_EQ(run.director->GetCurDialogEvt(), nullptr);
  EXPECT_EQ(TextRun::evt(2701).mCanDoCount, 1);
  EXPECT_EQ(TextRun::evt(2703).mCanDoCount, 2);
  // The missing event goes back at the end of its group, so the order is now 2702, 2701. Code that
  // picks by position must not count on the order of the tables.
  EXPECT_EQ(TextRun::group(2700), (std::vector<int32_t>{2702, 2701}));
  EXPECT_EQ(TextRun::group(2701), (std::vector<int32_t>{2703}));
  EXPECT_TRUE(run.shown.empty()) << "the delayed broadcast was dropped";
  // Events still in their group are not added a second time, so no duplicate is reported.
  EXPECT_FALSE(run.driver.log().contains("重复添加对话事件"));
}

// No frame passes here: START tells the start event and goes on to FIGHT within the one
// changeState call.
TEST(DirectorStates, EnteringStartTellsTheBeginningAndFightsAtOnce) {
  testing::PackRun run;
  run.director->changeState(BaseDirector::START);
  EXPECT_EQ(run.view().mShown, std::vector<int32_t>{2801}) << "the world's start event";
  EXPECT_EQ(run.director->mCurStateName, "FIGHT");
  EXPECT_TRUE(run.director->isFight());
  EXPECT_FALSE(run.director->isWin());
}

TEST(DirectorStates, TheWaitingPhasesEndAfterTheirSecondsUnlessTheseAreNegative) {
  struct Case {
    std::string_view wait;
    float sec;
    std::string_view after;  // the state after 2 seconds
    bool winning;            // isWin while waiting
  };
  // A wait of 0.5 seconds is looked at after 0.4, still waiting, and after 2.4, when it has moved
  // on. A negative wait has no end, so its state is the same after 0.1 and 2.1 seconds.
  for (const Case& c :
       {Case{BaseDirector::FIGHT_WAIT_WIN, 0.5f, BaseDirector::WIN, true},
        Case{BaseDirector::FIGHT_WAIT_WIN, -1, BaseDirector::FIGHT_WAIT_WIN, true},
        Case{BaseDirector::FIGHT_WAIT_LOSE, 1.5f, BaseDirector::LOSE, false},
        Case{BaseDirector::FIGHT_WAIT_LOSE, -0.1f, BaseDirector::FIGHT_WAIT_LOSE, false}}) {
    testing::PackRun run;
    TxtDirector& director = *run.director;
    // Both waits get the same length, so the state entered is the only thing that decides between
    // WIN and LOSE.
    director.mWinSec = director.mLoseSec = c.sec;
    director.changeState(c.wait);
    EXPECT_EQ(director.isWin(), c.winning) << c.wait;
    run.game.advance(c.sec > 0 ? c.sec - 0.1 : 0.1);
    EXPECT_EQ(director.mCurStateName, c.wait) << c.wait << " " << c.sec;
    run.game.advance(2);
    EXPECT_EQ(director.mCurStateName, c.after) << c.wait << " " << c.sec;
    EXPECT_FALSE(director.isFight());
  }
}

TEST(DirectorStates, TheEndOfAWonOrLostPhaseStartsAgain) {
  for (const bool won : {true, false}) {
    testing::PackRun run;
    // Entered directly, with nothing told before, so the start event is the first to be shown when
    // the phase ends.
    run.director->changeState(won ? BaseDirector::WIN : BaseDirector::LOSE);
    EXPECT_EQ(run.director->isWin(), won);
    if (won)
      run.director->endWin();
    else
      run.director->endLose();
    EXPECT_EQ(run.view().mShown, std::vector<int32_t>{2801}) << "start: the story moves on";
    EXPECT_EQ(run.director->mCurStateName, "FIGHT");
  }
}

TEST(DirectorStates, TheBaseDirectorFightsAfterItsFirstWait) {
  testing::AppDriver driver{{}, TL_PACK_RESOURCES};
  driver.step();
  BaseDirector& director = driver.appNode().createChild("Director").addComponent<BaseDirector>();
  // Set before START is entered. Unlike the TxtDirector above, the base class stays in START for
  // this second: still there at 0.9, fighting at 1.1.
  director.mFirstWaitSec = 1;
  director.OnUsed(true);
  director.changeState(BaseDirector::START);
  driver.advance(0.9);
  EXPECT_EQ(director.mCurStateName, "START");
  driver.advance(0.2);
  EXPECT_EQ(director.mCurStateName, "FIGHT");
}

}  // namespace
}  // namespace tl
