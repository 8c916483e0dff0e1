// The achievement list and its announcement at a terminal: the player reads the terminal front
// end's view of the scene and presses the keys it shows, as in a run played there.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "rules/ValueTypes.h"
#include "ui/TerminalPlayer.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

using namespace testing;

TEST(AchievementTerminal, TheListAndTwoAnnouncementsArePlayedThroughTheTerminalView) {
  auto game = atMainMenu();
  TerminalPlayer terminal(*game);
  terminal.pressStarting("成就");
  ASSERT_TRUE(windowOpen(UINames::Achievement_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("轮回历程")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("伯乐")) << terminal.screen();

  terminal.pressStarting("甲");
  EXPECT_TRUE(terminal.shows("甲通关")) << terminal.screen();
  EXPECT_FALSE(terminal.shows("伯乐")) << terminal.screen();
  terminal.pressStarting("轮回历程");
  EXPECT_TRUE(terminal.shows("伯乐")) << terminal.screen();

  // One gold gain completes two; each announcement is confirmed with its key.
  GlobalData::Ins().SetExParamI(GlobalData::GoldID, 1000, SetValueTypeEnum::Add);
  terminal.frame();
  ASSERT_TRUE(windowOpen(UINames::AchieveUnlock_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("富有")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("成就点数+10")) << terminal.screen();
  terminal.pressStarting("确定");
  ASSERT_TRUE(windowOpen(UINames::AchieveUnlock_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("收藏家一")) << terminal.screen();
  terminal.pressStarting("确定");
  EXPECT_FALSE(windowOpen(UINames::AchieveUnlock_UI)) << terminal.screen();
  // The list behind has followed: the general tab's share (2 of its 11) and the header.
  EXPECT_TRUE(terminal.shows("轮回历程 18%")) << terminal.screen();
  EXPECT_EQ(game->text(kMiddle + "AchievementUI/OverPoint/Num"), "2");

  terminal.pressStarting("返回");
  EXPECT_FALSE(windowOpen(UINames::Achievement_UI)) << terminal.screen();
}

}  // namespace
}  // namespace tl
