// Gem composing as the player works it, button by button: how plus and minus reserve the source
// gems, what each row shows, what composing one row makes and drops, and that composing writes
// into the live gem counts, so gems granted while the window is open (an achievement paying gems
// on the compose broadcast itself) are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "ui/space/SpaceTestSupport.h"

namespace tl {
namespace {

using testing::Gems;
using testing::kCompose;
using testing::liveGems;

// A row's three texts: source, target, plan.
struct RowTexts {
  std::string mSource, mTarget, mPlan;
  friend bool operator==(const RowTexts&, const RowTexts&) = default;
  friend std::ostream& operator<<(std::ostream& out, const RowTexts& r) {
    return out << r.mSource << " → " << r.mTarget << " (" << r.mPlan << ")";
  }
};

RowTexts row(testing::GameDriver& game, int r) {
  const std::string n = std::to_string(r);
  return {game.text(kCompose + "Com" + n + "L"), game.text(kCompose + "Com" + n + "R"),
          game.text(kCompose + "Com" + n + "/Num")};
}

struct ComposeCase {
  const char* mName;
  Gems mStart;
  std::vector<std::string> mPresses;  // buttons under the window, in order
  std::vector<RowTexts> mRows;        // rows 1–3 after the presses
  Gems mAfter;                        // the live gems after the presses
  int32_t mGemLevel;                  // gems composed in total
};

const ComposeCase kCases[] = {
    {"twelve whites plan two, a third plus does nothing",
     {12, 0, 0, 0},
     {"Com1/Btn_Add", "Com1/Btn_Add", "Com1/Btn_Add"},
     {{"12-10", "0+2", "2"}, {"0", "0", "0"}, {"0", "0", "0"}},
     {12, 0, 0, 0},
     0},
    {"composing the plan of two leaves two whites and adds two greens",
     {12, 0, 0, 0},
     {"Com1/Btn_Add", "Com1/Btn_Add", "Com1/Btn_Add", "Btn_Com1"},
     {{"2", "2", "0"}, {"2", "0", "0"}, {"0", "0", "0"}},
     {2, 2, 0, 0},
     2},
    {"a plan shows the source minus five each and the target plus one each",
     {23, 4, 0, 0},
     {"Com1/Btn_Add", "Com1/Btn_Add"},
     {{"23-10", "4+2", "2"}, {"4", "0", "0"}, {"0", "0", "0"}},
     {23, 4, 0, 0},
     0},
    {"composing row two makes the blue and drops the green plan",
     {5, 5, 0, 0},
     {"Com1/Btn_Add", "Com2/Btn_Add", "Btn_Com2"},
     {{"5", "0", "0"}, {"0", "1", "0"}, {"1", "0", "0"}},
     {5, 0, 1, 0},
     1},
    {"a planned green is no source for the blue row until it is composed",
     {5, 0, 0, 0},
     {"Com1/Btn_Add", "Com2/Btn_Add"},
     {{"5-5", "0+1", "1"}, {"0", "0", "0"}, {"0", "0", "0"}},
     {5, 0, 0, 0},
     0},
    {"composing with no plan changes no counts",
     {7, 3, 2, 1},
     {"Btn_Com3"},
     {{"7", "3", "0"}, {"3", "2", "0"}, {"2", "1", "0"}},
     {7, 3, 2, 1},
     0},
    {"minus below zero does nothing, minus gives the five gems back",
     {10, 0, 0, 0},
     {"Com1/Btn_Sub", "Com1/Btn_Add", "Com1/Btn_Add", "Com1/Btn_Sub"},
     {{"10-5", "0+1", "1"}, {"0", "0", "0"}, {"0", "0", "0"}},
     {10, 0, 0, 0},
     0},
    {"the blues make a purple on row three",
     {0, 0, 11, 0},
     {"Com3/Btn_Add", "Com3/Btn_Add", "Com3/Btn_Add", "Btn_Com3"},
     {{"0", "0", "0"}, {"0", "1", "0"}, {"1", "2", "0"}},
     {0, 0, 1, 2},
     2},
};

TEST(ComposeRules, PlusMinusAndComposeAsTheRowsShowThem) {
  for (const ComposeCase& c : kCases) {
    SCOPED_TRACE(c.mName);
    auto game = testing::menuWithGems(c.mStart);
    testing::openCompose(*game);
    for (const std::string& press : c.mPresses) game->click(kCompose + press);
    EXPECT_EQ(row(*game, 1), c.mRows[0]);
    EXPECT_EQ(row(*game, 2), c.mRows[1]);
    EXPECT_EQ(row(*game, 3), c.mRows[2]);
    EXPECT_EQ(liveGems(), c.mAfter);
    EXPECT_EQ(GlobalData::Ins().mGemLevel, c.mGemLevel);
  }
}

TEST(ComposeRules, EachComposeSendsItsRowsNameAndTheBroadcastAlsoWithoutAPlan) {
  auto game = testing::menuWithGems({0, 0, 0, 0});
  int broadcasts = 0;
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  const CallBackU counter = bus.add(BroadcastEnum::GemLevelEvent, [&](const BoxList& values) {
    EXPECT_TRUE(values.empty());
    ++broadcasts;
  });
  game->log().clear();
  testing::openCompose(*game);
  EXPECT_EQ(testing::sentEvent(*game, "打开合成宝石"), 1);
  const int clicks = testing::clicksHeard(*game);
  const char* const names[] = {"合成绿宝石", "合成蓝宝石", "合成紫宝石"};
  for (int r = 1; r <= 3; ++r) {
    game->click(kCompose + "Btn_Com" + std::to_string(r));
    EXPECT_EQ(testing::sentEvent(*game, names[r - 1]), 1) << "row " << r;
    EXPECT_EQ(broadcasts, r);
  }
  game->click(kCompose + "Com1/Btn_Add");
  game->click(kCompose + "Com1/Btn_Sub");
  EXPECT_EQ(testing::clicksHeard(*game), clicks) << "the compose buttons play no sound";
  EXPECT_EQ(liveGems(), (Gems{0, 0, 0, 0}));
  bus.remove(BroadcastEnum::GemLevelEvent, counter);
}

// The pack's achievement for two gems composed completes on the compose broadcast and pays at
// once: three and two white gems, four green gems taken. Its payment lands in the live counts
// while the window composes: it stays, and the window and the panel show it.
TEST(ComposeRules, GemsAnAchievementPaysOnTheComposeBroadcastAreKept) {
  auto game = testing::menuWithGems({10, 5, 0, 0}, true);
  testing::openCompose(*game);
  game->click(kCompose + "Com1/Btn_Add");
  game->click(kCompose + "Com1/Btn_Add");
  game->click(kCompose + "Btn_Com1");
  const Gems paid = {10 - 10 + 3 + 2, 5 + 2 - 4, 0, 0};
  EXPECT_EQ(liveGems(), paid);
  EXPECT_EQ(row(*game, 1), (RowTexts{"5", "3", "0"}));
  EXPECT_EQ(game->text(testing::kMoney + "Wite/Num"), "5");
  EXPECT_EQ(game->text(testing::kMoney + "Green/Num"), "3");
  EXPECT_TRUE(GlobalData::Ins().GetAchMgr().GetAchievement(testing::kComposeAchievement)->mIsEnd);

  // Confirming the announcement pays nothing twice.
  for (int n = 0; n < 3 && testing::isOpen(*game, testing::kTop + "AchieveUnlockUI"); ++n) {
    game->click(testing::kTop + "AchieveUnlockUI/Btn_Ok");
    game->step();
  }
  EXPECT_EQ(liveGems(), paid);
}

// Gems spent elsewhere while the window is open (its counts are then stale) cannot be composed:
// only what the live count still holds is made, and no count goes below zero.
TEST(ComposeRules, APlanBeyondTheLiveGemsMakesOnlyWhatTheyHold) {
  auto game = testing::menuWithGems({10, 0, 0, 0});
  testing::openCompose(*game);
  game->click(kCompose + "Com1/Btn_Add");
  game->click(kCompose + "Com1/Btn_Add");
  testing::setGems({6, 0, 0, 0});
  game->click(kCompose + "Btn_Com1");
  EXPECT_EQ(liveGems(), (Gems{1, 1, 0, 0}));
  EXPECT_EQ(GlobalData::Ins().mGemLevel, 1);
}

TEST(ComposeRules, CloseDropsThePlansAndTheNextOpeningReadsTheLiveCounts) {
  auto game = testing::menuWithGems({10, 0, 0, 0});
  testing::openCompose(*game);
  game->click(kCompose + "Com1/Btn_Add");
  game->click(kCompose + "Btn_Close");
  game->step();
  EXPECT_FALSE(testing::isOpen(*game, kCompose));
  EXPECT_EQ(liveGems(), (Gems{10, 0, 0, 0}));
  testing::setGems({10, 6, 0, 0});
  game->click(testing::kSpace + "Btn_Creat");
  game->step();
  EXPECT_EQ(row(*game, 1), (RowTexts{"10", "6", "0"}));
  EXPECT_EQ(row(*game, 2), (RowTexts{"6", "0", "0"}));
}

}  // namespace
}  // namespace tl
