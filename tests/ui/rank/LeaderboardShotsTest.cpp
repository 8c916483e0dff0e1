// The pictures of the leaderboard in docs/shots/: the shipped game at its main menu, the ranking
// answered from a fixture as the service would answer it, drawn off-screen by the window front
// end. Disabled in the test runs; docs/shots/leaderboard-shots.sh runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/GlobalData.h"
#include "engine/window/WindowRenderer.h"
#include "services/HttpManager.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/rank/RankUI.h"

namespace tl {
namespace {

using namespace testing;
using nlohmann::json;

json shotRanking() {
  const char* names[] = {
      "轮回者3817", "夜航的灯", "轮回者0925", "青石旧客", "<color=#f00>红字</color>",
      "轮回者4402", "断桥听雨", "轮回者7730", "拾光人",   "轮回者1206"};
  json world = json::array();
  int score = 2480;
  for (int i = 0; i < 10; ++i) {
    world.push_back({{"nickname", names[i]}, {"score", score}, {"index", i + 1}});
    score -= 130 + 17 * i;
  }
  return {{"myRank", {{"nickname", "轮回者0042"}, {"score", 860}, {"index", 14}}},
          {"worldRank", world}};
}

TEST(LeaderboardShots, DISABLED_WritePictures) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const char* out = std::getenv("TL_SHOTS_DIR");
  const std::filesystem::path folder = out ? out : ".";
  // Made first, so that texts are laid out with the font they are drawn in.
  auto window = engine::WindowRenderer::offscreen(1920, 1080);
  GameDriver game(TL_RESOURCES_DIR, [] { GlobalData::Ins().Agreet = true; });
  game.advance(3.1);
  game.click(kMain + "Btn_OtherP");
  game.click(kMain + "Btn_Rank");
  HttpManager::Ins().mAchTopData = shotRanking();
  RankUI::OpenRanking();
  game.step();
  ASSERT_TRUE(isOpen(game, kMiddle + "RankUI"));
  EXPECT_TRUE(window->saveFrame(game.engine().scene(), folder / "leaderboard.png"));

  game.click(kMiddle + "RankUI/Btn_ReName");
  game.typeText(kTop + "NameInputUI/InputField", "雾港来客");
  EXPECT_TRUE(window->saveFrame(game.engine().scene(), folder / "leaderboard-rename.png"));
}

}  // namespace
}  // namespace tl
