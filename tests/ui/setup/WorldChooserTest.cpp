// The world chooser as a player works it: the cards and their lock chain, unlocking with gold,
// the achievement share on each card, the hero button and the way back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "engine/ui/Image.h"
#include "rules/ValueTypes.h"
#include "ui/setup/SetupTestSupport.h"

namespace tl {
namespace {

using testing::card;
using testing::kChooser;
using testing::SetupGame;

// What a card offers.
enum class Offer { Enter, Unlock, Wait };

Offer offerOf(const SetupGame& s, int32_t world) {
  const bool enter = s.shown(card(world, "Btn_Choose"));
  const bool unlock = s.shown(card(world, "Btn_UnLock"));
  const bool wait = s.shown(card(world, "LockTip"));
  EXPECT_EQ(int(enter) + int(unlock) + int(wait), 1) << "world " << world;
  return enter ? Offer::Enter : unlock ? Offer::Unlock : Offer::Wait;
}

void setGold(int32_t gold) {
  GlobalData::Ins().SetExParamI(GlobalData::GoldID, gold, SetValueTypeEnum::Set);
}

// The pack's worlds in map order: 1000 open, 1001 locked (500 gold), 1002 locked (100 gold),
// 1003 and 1004 open. Only the first locked world can be unlocked; each unlock passes the offer on.
TEST(WorldChooser, LockedWorldsOpenOneAfterAnotherForTheirGold) {
  SetupGame s;
  setGold(600);
  s.openChooser();
  struct Step {
    int32_t unlock;  // the world whose unlock is clicked first; 0: none
    std::map<int32_t, Offer> offers;
    int32_t goldAfter;
  };
  const std::vector<Step> steps = {
      {0,
       {{1000, Offer::Enter},
        {1001, Offer::Unlock},
        {1002, Offer::Wait},
        {1003, Offer::Enter},
        {1004, Offer::Enter}},
       600},
      {1001, {{1001, Offer::Enter}, {1002, Offer::Unlock}}, 100},
      {1002, {{1001, Offer::Enter}, {1002, Offer::Enter}}, 0},
  };
  for (const Step& step : steps) {
    if (step.unlock) {
      s.scrollTo(step.unlock, "Btn_UnLock");
      s.click(card(step.unlock, "Btn_UnLock"));
      s.confirmAnnouncements();
    }
    for (const auto& [world, offer] : step.offers)
      EXPECT_EQ(offerOf(s, world), offer)
          << "after unlocking " << step.unlock << ", world " << world;
    EXPECT_EQ(s.text(kChooser + "Coin/Num"), std::to_string(step.goldAfter));
  }
  EXPECT_EQ(s.text(card(1001, "Btn_UnLock/Num")), "500");
  EXPECT_EQ(s.logged("event=解锁生化世界一 "), 1);
  EXPECT_EQ(s.logged("event=解锁生化世界二 "), 1);

  // The unlocks are the player's: a fresh chooser shows them.
  s.click(kChooser + "Btn_Back");
  s.game().step();
  s.openChooser();
  EXPECT_EQ(offerOf(s, 1002), Offer::Enter);
}

TEST(WorldChooser, UnlockingPaysTheWorldsGoldOrSaysTheGoldIsTooLittle) {
  struct Case {
    int32_t gold;
    bool unlocked;
    int32_t goldAfter;
  };
  for (const Case& c : {Case{500, true, 0}, Case{499, false, 499}, Case{2000, true, 1500}}) {
    SCOPED_TRACE(c.gold);
    SetupGame s;
    setGold(c.gold);
    s.openChooser();
    s.click(card(1001, "Btn_UnLock"));
    EXPECT_EQ(GlobalData::Ins().GetTotalWorlds().at(1001).mWorldState, c.unlocked ? 1 : 0);
    EXPECT_EQ(GlobalData::Ins().GetExParamI(GlobalData::GoldID), c.goldAfter);
    EXPECT_EQ(s.text(kChooser + "Coin/Num"), std::to_string(c.goldAfter));
    EXPECT_EQ(offerOf(s, 1001), c.unlocked ? Offer::Enter : Offer::Unlock);
    EXPECT_EQ(offerOf(s, 1002), c.unlocked ? Offer::Unlock : Offer::Wait);
    const std::vector<std::string> tips = s.tips();
    EXPECT_EQ(tips, c.unlocked ? std::vector<std::string>{} : std::vector<std::string>{"金币不足"});
  }
}

// The share of a world's achievements held, in whole percent, on the shipped worlds (four,
// five and five endings) and on the pack (two endings of world 1000 listed, a third ending
// goods of 1000 that "Achi" does not list; no rows for 1002).
TEST(WorldChooser, EachCardShowsTheHeldShareOfItsAchievementsInWholePercent) {
  struct Case {
    bool shipped;
    int32_t world;
    std::vector<int32_t> held;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {true, 1000, {}, "0%"},
      {true, 1000, {11000}, "25%"},
      {true, 1000, {11000, 11001, 11002}, "75%"},
      {true, 1000, {11000, 11001, 11002, 11003}, "100%"},
      {true, 1008, {18003}, "20%"},
      {true, 1009, {19000, 19001, 19003}, "60%"},
      {false, 1002, {}, "0%"},
      {false, 1000, {10001}, "50%"},
      {false, 1000, {10000, 10001, 10003}, "100%"},
      {false, 1001, {10002, 10000}, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.world << (c.shipped ? " shipped" : " pack") << " "
                                      << c.held.size() << " held");
    SetupGame s(c.shipped ? testing::shippedResources() : TL_PACK_RESOURCES);
    for (const int32_t id : c.held) s.data().GetGoodsSys().GetSaveGoods(id)->addNum(1);
    s.openChooser();
    EXPECT_EQ(s.text(card(c.world, "Achievement/Num")), c.shown);
  }
}

TEST(WorldChooser, ACardShowsTheWorldsRowAndHowOftenItWasEntered) {
  SetupGame s(testing::shippedResources());
  s.data().GetTotalWorlds().at(1008).mLoopCount = 3;
  s.openChooser();
  EXPECT_EQ(s.text(card(1008, "WorldName")), "山村");
  EXPECT_EQ(s.text(card(1008, "WorldName/Text")), "(雾岭山村)");
  EXPECT_EQ(s.text(card(1008, "WorldDifficulty/Level")), "中等");
  EXPECT_TRUE(s.text(card(1008, "Worldbrief")).starts_with("回到爷爷住了一辈子的雾岭村"));
  EXPECT_EQ(s.text(card(1008, "Reincarnations/Num")), "3");
  // The content has no world pictures yet: the card leaves the picture out.
  EXPECT_FALSE(s.game().control<engine::Image>(card(1008, "Icon")).enabled());
  EXPECT_EQ(s.text(kChooser + "ChoosePlayer/Name"), "沈砚");
  EXPECT_EQ(s.text(kChooser + "ChoosePlayer/IQ/Text"), "6");
}

TEST(WorldChooser, TheHeroButtonOpensTheTeamToChooseFromAndBackCloses) {
  SetupGame s;
  s.openChooser();
  s.click(kChooser + "ChoosePlayer/Btn_Change");
  s.game().step();
  EXPECT_TRUE(s.open(UINames::Team_UI));
  EXPECT_TRUE(s.shown(testing::kMiddle + "TeamUI/Scroll View/Viewport/Content/NpcItem_1/BtnSelNpc"))
      << "the team in selection mode";
  s.click(testing::kMiddle + "TeamUI/Btn_Back");
  s.game().step();
  EXPECT_TRUE(s.open(UINames::ChooseWorld_UI));
  s.click(kChooser + "Btn_Back");
  s.game().step();
  EXPECT_FALSE(s.open(UINames::ChooseWorld_UI));
}

TEST(WorldChooser, TheFirstVisitSendsGuideStepTwoOnce) {
  SetupGame s;
  s.openChooser();
  s.click(kChooser + "Btn_Back");
  s.game().step();
  s.openChooser();
  EXPECT_EQ(s.logged(testing::guideLine("2", 2)), 1);
  EXPECT_TRUE(s.data().FITCW);
}

}  // namespace
}  // namespace tl
