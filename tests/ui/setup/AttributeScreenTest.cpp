// The attribute screen as a player works it: from a world card to the run on screen, the points
// buttons at their edges, the random spread, the advert for more points, leaving and coming back,
// and the guide steps of the first visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "run/RunSession.h"
#include "run/TxtDirector.h"
#include "ui/UIMgr.h"
#include "ui/setup/SetAttributeUI.h"
#include "ui/setup/SetupTestSupport.h"

namespace tl {
namespace {

using testing::kAttributes;
using testing::SetupGame;

// The pack's hero 1: Body 10, IQ 8, Charm 6, Luck 4, base life 50.
constexpr std::array<int32_t, 4> kBase = {10, 8, 6, 4};
// The index i means the same attribute here, in kBase, in each case's added points and in the
// offset from HeroData::RunBodyID, so reordering one of them alone breaks the checks.
const std::array<std::string, 4> kNames = {"Body", "IQ", "Charm", "Luck"};

std::string plus(size_t i) {
  return kAttributes + kNames[i] + "/PMBoxes/Btn_Plus";
}
std::string minus(size_t i) {
  return kAttributes + kNames[i] + "/PMBoxes/Btn_Minus";
}
// Btn_All hangs directly under the attribute's node, while plus, minus and the value text sit one
// level deeper in PMBoxes.
std::string all(size_t i) {
  return kAttributes + kNames[i] + "/Btn_All";
}
std::string shownValue(size_t i) {
  return kAttributes + kNames[i] + "/PMBoxes/Text";
}

// The attribute as the screen shows it: the hero's own value, and the added points in green.
std::string valueText(size_t i, int32_t added) {
  // With three points on Body this gives 10<color=#30ff00>+3</color>; with none it gives a bare
  // 10, without an empty tag or a +0.
  return added == 0 ? fmt::format("{}", kBase[i])
                    : fmt::format("{}<color=#30ff00>+{}</color>", kBase[i], added);
}

// The points added to attribute i, read off its text.
int32_t addedOf(const SetupGame& s, size_t i) {
  const std::string text = s.text(shownValue(i));
  // The colour tag in front holds no plus sign, so the first one found starts the added figure.
  // std::stoi stops at the closing tag, so +3</color> reads as 3, and a text without a plus sign
  // means nothing was added.
  const size_t at = text.find('+');
  return at == std::string::npos ? 0 : std::stoi(text.substr(at + 1));
}

void clickTimes(SetupGame& s, const std::string& path, int times) {
  for (int n = 0; n < times; ++n) s.click(path);
}

TEST(AttributeScreen, TheMainMenusStartAWorldsEnterThePointsAndStartPlayThatWorldWithThatHero) {
  SetupGame s;
  s.startFromMainMenu();
  ASSERT_TRUE(s.open(UINames::ChooseWorld_UI));
  s.click(testing::card(1000, "Btn_Choose"));
  s.game().step();
  ASSERT_TRUE(s.open(UINames::SetAttribute_UI));
  EXPECT_EQ(s.text(kAttributes + "Caption"), "测试世界甲 · 测试英雄甲");
  EXPECT_EQ(s.text(kAttributes + "AttributePoint/Num"), "15");

  // Five points go out, one comes back from IQ and one goes to Charm: 15 - 3 - 2 + 1 - 1 leaves
  // 10, with 3, 1, 1 and 0 added.
  clickTimes(s, plus(0), 3);
  clickTimes(s, plus(1), 2);
  s.click(minus(1));
  s.click(plus(2));
  EXPECT_EQ(s.text(kAttributes + "AttributePoint/Num"), "10");
  const std::array<int32_t, 4> added = {3, 1, 1, 0};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s.text(shownValue(i)), valueText(i, added[i])) << i;

  s.click(kAttributes + "Btn_Start");
  s.game().step();
  // The cast to a reference throws if the manager is of another type, so the test fails here
  // instead of going on with a null pointer.
  auto& ui = dynamic_cast<UIMgr&>(*BaseUIMgr::Ins());
  RunSession* session = ui.GetRunSession();
  ASSERT_NE(session, nullptr);
  ASSERT_NE(session->Director(), nullptr);
  GlobalData& data = s.data();
  // Addresses are compared, not contents: the run has to work on the very world and hero that the
  // global data holds, not on copies.
  EXPECT_EQ(session->Director()->GetWorld(), &data.GetTotalWorlds().at(1000));
  EXPECT_EQ(session->Director()->GetHero(), data.GetHero(1));
  EXPECT_NE(std::ranges::find(s.mAsked, UINames::Game_UI), s.mAsked.end())
      << "the in-run screen was asked for";
  HeroData& hero = *data.GetHero(1);
  // The four run attributes are read at consecutive ids from RunBodyID on. The values expected are
  // 13, 9, 7 and 4, the hero's own plus the added points.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(hero.GetExParamI(HeroData::RunBodyID + static_cast<int32_t>(i)), kBase[i] + added[i])
        << i;
  // Life stays at the hero's base value although three points went into Body.
  EXPECT_EQ(hero.GetExParamI(HeroData::LifeID), 50);
  EXPECT_EQ(data.GetTotalWorlds().at(1000).mLoopCount, 1);
  EXPECT_TRUE(s.open(UINames::SetAttribute_UI)) << "it stays under the in-run screen";
}

// Each case starts on a fresh screen (15 points) and clicks the buttons in order.
TEST(AttributeScreen, PointsButtonsStopAtZeroPointsAndAtTheHerosOwnValues) {
  struct Click {
    std::string path;
    int times;
  };
  // The points left and the points added make up the pool of 15 in each case, so a new row has to
  // keep that sum.
  struct Case {
    const char* what;
    std::vector<Click> clicks;
    std::array<int32_t, 4> added;
    int32_t left;
  };
  // In the row where others hold points, 4 and 2 are spent and 9 are left; the all button still
  // reaches 15 because it also takes those 6 back. In the rows that click too often, the extra
  // click must change nothing: the sixteenth plus finds an empty pool, and a minus never goes
  // below the hero's own value.
  const std::vector<Case> cases = {
      {"a minus with nothing added", {{minus(0), 1}}, {0, 0, 0, 0}, 15},
      {"minus gives a point back", {{plus(3), 2}, {minus(3), 1}}, {0, 0, 0, 1}, 14},
      {"plus beyond the pool", {{plus(0), 16}}, {15, 0, 0, 0}, 0},
      {"plus with no points left", {{all(0), 1}, {plus(1), 1}}, {15, 0, 0, 0}, 0},
      {"minus after all is spent", {{all(2), 1}, {minus(2), 2}}, {0, 0, 13, 0}, 2},
      {"all takes back what others hold",
       {{plus(0), 4}, {plus(2), 2}, {all(1), 1}},
       {0, 15, 0, 0},
       0},
      {"all with no points left", {{all(3), 1}, {all(1), 1}}, {0, 15, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupGame s;
    s.enter(1000);
    for (const Click& click : c.clicks) clickTimes(s, click.path, click.times);
    EXPECT_EQ(s.text(kAttributes + "AttributePoint/Num"), std::to_string(c.left));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s.text(shownValue(i)), valueText(i, c.added[i])) << i;
  }
}

TEST(AttributeScreen, RandomSpendsTheWholePoolEveryTime) {
  SetupGame s;
  s.enter(1000);
  // One point is placed by hand first, so the first spread must total 15 and not just the 14 still
  // in the pool.
  s.click(plus(0));
  std::vector<std::array<int32_t, 4>> spreads;
  // Nothing is reset between the rounds: from the second one on the pool is already empty, so each
  // click has to hand out the points of the spread before it anew.
  for (int n = 0; n < 40; ++n) {
    s.click(kAttributes + "Btn_RandPoint");
    EXPECT_EQ(s.text(kAttributes + "AttributePoint/Num"), "0");
    std::array<int32_t, 4> spread{};
    for (size_t i = 0; i < 4; ++i) spread[i] = addedOf(s, i);
    EXPECT_EQ(spread[0] + spread[1] + spread[2] + spread[3], 15);
    // The sum alone would also accept a spread such as 20 and -5.
    EXPECT_TRUE(std::ranges::all_of(spread, [](int32_t a) { return a >= 0; }));
    spreads.push_back(spread);
  }
  // unique drops only neighbouring duplicates, hence the sort. The start of the range it returns
  // marks the end of the distinct spreads, so the difference counts them.
  std::ranges::sort(spreads);
  EXPECT_GT(std::ranges::unique(spreads).begin() - spreads.begin(), 1) << "not one fixed spread";
}

TEST(AttributeScreen, TheAdvertIsNotReadyOnTheDesktopAndItsRewardAddsTenPointsOnce) {
  SetupGame s;
  s.enter(1000);
  s.click(kAttributes + "Btn_Other");
  EXPECT_EQ(s.tips(), std::vector<std::string>{"广告加载中"});
  EXPECT_EQ(s.text(kAttributes + "AttributePoint/Num"), "15");
  EXPECT_EQ(s.logged("SDKManager.PlayerAdvertisement 引导世界视频获得额外属性点"), 1);

  // The reward as a completed advert would grant it: the template allows one advert.
  auto* screen = dynamic_cast<SetAttributeUI*>(BaseUIMgr::Ins()->getDicWindow("SetAttributeUI"));
  ASSERT_NE(screen, nullptr);
  // The reward is called directly, since the click above brought only a prompt and a log line. It
  // raises the pool from 15 to 25, and the hidden button keeps it from being asked for again.
  screen->ADOtehr();
  s.game().step();
  EXPECT_EQ(s.text(kAttributes + "AttributePoint/Num"), "25");
  EXPECT_FALSE(s.shown(kAttributes + "Btn_Other"));
  s.game().advance(2);
  s.click(all(0));
  EXPECT_EQ(s.text(shownValue(0)), valueText(0, 25));
}

TEST(AttributeScreen, LeavingDropsThePointsAndTheGuideStepsComeOnceOnTheFirstVisit) {
  SetupGame s;
  s.enter(1000);
  clickTimes(s, plus(0), 2);
  s.click(kAttributes + "Btn_Back");
  s.game().step();
  EXPECT_FALSE(s.open(UINames::SetAttribute_UI));

  // The chooser is still open behind the closed screen, so its card is clicked without opening it
  // anew.
  s.click(testing::card(1000, "Btn_Choose"));
  s.game().step();
  EXPECT_EQ(s.text(kAttributes + "AttributePoint/Num"), "15");
  EXPECT_EQ(s.text(shownValue(0)), valueText(0, 0));
  s.click(plus(1));
  s.click(kAttributes + "Btn_Start");
  s.game().step();

  using testing::guideLine;
  // The attribute screen was entered twice by now, so a count of one shows that the second entry
  // sent nothing.
  EXPECT_EQ(s.logged(guideLine("3", 1)), 1) << "the attribute screen's step is sent once";
  EXPECT_EQ(s.logged(guideLine("4", 1)), 1);
  EXPECT_EQ(s.logged(guideLine("4", 2)), 1);
  EXPECT_EQ(s.logged(guideLine("5", 1)), 1);
  EXPECT_TRUE(s.data().FITSA);
  EXPECT_TRUE(s.data().FITSP);
}

TEST(AttributeScreen, AnotherWorldSendsItsEnterNameAndNoGuideSteps) {
  SetupGame s;
  // World 1001 is locked in the pack, and a locked card shows no enter button; setting the state
  // opens it without spending gold.
  s.data().GetTotalWorlds().at(1001).mWorldState = 1;
  s.enter(1001);
  s.click(plus(0));
  s.click(kAttributes + "Btn_Start");
  s.game().step();
  // The log is searched for a part of a line, so the trailing space keeps a longer event name from
  // matching.
  EXPECT_EQ(s.logged("event=进入生化世界一 "), 1);
  // The type is left out of the text, so a guide step of whatever type would be counted.
  for (const char* step : {"3", "4", "5"})
    EXPECT_EQ(s.logged("GuideHitPoint cid=" + std::string(step)), 0);
  EXPECT_FALSE(s.data().FITSA);
}

}  // namespace
}  // namespace tl
