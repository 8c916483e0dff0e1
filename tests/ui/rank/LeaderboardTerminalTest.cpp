// The leaderboard at a terminal: the player reads the terminal front end's view of the scene and
// presses the keys it shows.
#include <gtest/gtest.h>

#include <string_view>

#include <nlohmann/json.hpp>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "services/HttpManager.h"
#include "ui/TerminalPlayer.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/rank/RankUI.h"

namespace tl {
namespace {

using namespace testing;
using nlohmann::json;

// Takes one ranking from the menu key to the closed window through the terminal view alone. The
// answer is put into HttpManager by hand and RankUI::OpenRanking opens the window, as pressing the
// key only asks for the data. The screen text is added to the failure messages to show what the
// player saw.
TEST(LeaderboardTerminal, TheRankingIsReadAndClosedThroughTheTerminalView) {
  auto game = atMainMenu();
  TerminalPlayer terminal(*game);
  terminal.pressStarting("排行榜");
  EXPECT_FALSE(windowOpen(UINames::Rank_UI)) << "nothing opens before the answer";
  // The own entry has index 0, which is shown as 未上榜 (not ranked) and not as a number. The tagged
  // nickname must appear with its tag as plain text.
  HttpManager::Ins().mAchTopData = {
      {"myRank", {{"nickname", "轮回者0042"}, {"score", 12}, {"index", 0}}},
      {"worldRank",
       json::array({{{"nickname", "<color=#f00>夜航</color>"}, {"score", 40}, {"index", 1}},
                    {{"nickname", "青石"}, {"score", 30}, {"index", 2}}})}};
  RankUI::OpenRanking();
  terminal.frame();
  ASSERT_TRUE(windowOpen(UINames::Rank_UI)) << terminal.screen();
  EXPECT_TRUE(terminal.shows("<color=#f00>夜航</color>")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("青石")) << terminal.screen();
  EXPECT_TRUE(terminal.shows("未上榜")) << terminal.screen();

  terminal.pressStarting("返回");
  EXPECT_FALSE(windowOpen(UINames::Rank_UI)) << terminal.screen();
}

}  // namespace
}  // namespace tl
