// A hero unlocked with gold through the terminal front end's view, as a player at a terminal does
// it: the main menu's team button, the locked hero's unlock, the price refused with too little
// gold and paid with enough. Every step reads the view of the scene and presses a key it shows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "engine/Node.h"
#include "ui/TerminalPlayer.h"
#include "ui/team/TeamTestSupport.h"

namespace tl {
namespace {

using testing::TerminalPlayer;

TEST(TerminalTeam, AHeroIsRefusedWithTooLittleGoldAndBoughtWithEnough) {
  testing::SetupGame s(TL_RESOURCES_DIR);
  TerminalPlayer terminal(s.game());
  terminal.pressLabelled("同意并进入");
  terminal.wait(4);
  terminal.pressLabelled("直接进入");
  testing::setGlobal(1000000, 1500);
  terminal.pressLabelled("我的英雄");
  ASSERT_TRUE(s.open(UINames::Team_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("陆铁柱")) << terminal.screen();

  // The first locked hero in the list is 陆铁柱, 2000 gold.
  terminal.pressLabelled("解锁");
  ASSERT_TRUE(s.open(UINames::NpcUnLock_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("2000")) << terminal.screen();
  terminal.press(terminal.keyOfNode("Btn_OK"));
  EXPECT_TRUE(terminal.shows("货币不足")) << terminal.screen();
  EXPECT_FALSE(s.data().GetHero(2)->mUnLock);
  EXPECT_EQ(s.data().GetExParamI(1000000), 1500);

  testing::setGlobal(1000000, 2000);
  terminal.wait(2);
  terminal.press(terminal.keyOfNode("Btn_OK"));
  EXPECT_FALSE(s.open(UINames::NpcUnLock_UI)) << terminal.screen();
  EXPECT_TRUE(s.data().GetHero(2)->mUnLock);
  // The achievement of the first hero unlocked, confirmed; the list shows the hero's Body.
  for (int n = 0; n < 5 && s.open(UINames::AchieveUnlock_UI); ++n) terminal.pressLabelled("确定");
  EXPECT_EQ(s.text(testing::hero(2, "Body/Text")), "8");
  EXPECT_TRUE(terminal.shows("强化")) << terminal.screen();
}

}  // namespace
}  // namespace tl
