// The game online, played as a player plays it, against the real taleloom-server on a loopback
// port with a SQLite store and the named rivals its operator seeds: a store login posts the
// login and guide hit points and the score, the online-time beat follows after 30 s, the
// leaderboard shows the player among the rivals, and a second player's higher score moves the
// first one down a place.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "OpenStore.h"
#include "data/GlobalData.h"
#include "engine/ui/Text.h"
#include "rules/ValueTypes.h"
#include "server/ServerTestSupport.h"
#include "services/DesktopPlatform.h"
#include "services/HttpTestSupport.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

using namespace testing;

const std::string kLogin = kTop + "LoginUI/Panel/";
const std::string kRank = kMiddle + "RankUI/";
constexpr int32_t kAchievementPoints = 1001000;

// One player's game: started on the test pack with the service's address and keys, its clock
// on the real time (the service checks the timestamps against its own clock) or secondsLater.
struct OnlinePlayer {
  OnlinePlayer(int port, int points, const std::string& storedAccount = {},
               int64_t secondsLater = 0) {
    game = startGame({}, [&] {
      GlobalData::Ins().Agreet = true;
      GlobalData::Ins().SetExParamI(kAchievementPoints, points, SetValueTypeEnum::Set);
      if (!storedAccount.empty()) {
        const auto file = DesktopStore::accountFile();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << storedAccount;
      }
    });
    clockToRealTime(*game, secondsLater);
    ServiceSettings settings =
        testServiceSettings("http://127.0.0.1:" + std::to_string(port) + "/");
    settings.mLeaderboardKey = server::test::kLeaderboardKey;
    settings.mAnalyticsKey = server::test::kAnalyticsKey;
    settings.mAppId = server::test::kAppid;
    HttpManager::Ins().UseSettings(settings);
    game->advance(3.1);  // the loading screen, then the main menu
  }

  void logIn(const std::string& name) {
    game->click(kMain + "Btn_Wact");
    game->typeText(kLogin + "Input", name);
    game->click(kLogin + "Btn_Ok");
    game->step(2);
    ASSERT_TRUE(settleRequests(*game));
  }

  // The leaderboard as the player opens it; false when it did not open.
  bool openRanking() {
    game->click(kMain + "Btn_Rank");
    if (!settleRequests(*game)) return false;
    game->step();
    const engine::Node* window = game->find(kMiddle + "RankUI");
    return window && window->activeInHierarchy();
  }

  std::string text(const std::string& path) const {
    return game->control<engine::Text>(kRank + path).text();
  }

  std::unique_ptr<GameDriver> game;
};

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OnlineGame, APlayerIsRankedAmongTheRivalsAndABetterPlayerMovesThemDown) {
  server::test::TempFolder folder;
  const std::string settings = server::test::WriteSettings(folder);
  const std::string store = "sqlite:" + (folder / "service.sqlite");
  ASSERT_EQ(server::test::RunCommand(folder, {"seed", "--rivals", "--store", store}).exitCode, 0);
  server::test::ServerProcess service(
      folder, {"--listen", "127.0.0.1:0", "--store", store, "--config", settings});
  ASSERT_GT(service.port(), 0);

  // The first player logs in with 40 points (the seeded rivals have 12 to 86).
  std::string account;
  int firstRank = 0;
  {
    OnlinePlayer first(service.port(), 40);
    first.logIn("山中旅人");
    first.game->advance(30.2);  // one online-time beat
    ASSERT_TRUE(settleRequests(*first.game));

    std::string error;
    auto hits = server::OpenStore(store, "", error);
    ASSERT_TRUE(hits) << error;
    EXPECT_EQ(hits->CountHits("login"), 1) << service.log();
    EXPECT_EQ(hits->CountHits("guide"), 2) << "step 1 Into, then Over";
    EXPECT_EQ(hits->CountHits("online_time"), 1);

    ASSERT_TRUE(first.openRanking()) << service.log();
    EXPECT_EQ(first.text("RankItem/Num"), "40");
    firstRank = std::stoi(first.text("RankItem/RankNum"));
    EXPECT_GT(firstRank, 1);
    EXPECT_EQ(HttpManager::Ins().mAchTopData["worldRank"].size(), 13u)
        << "12 rivals and the player";
    account = readAll(DesktopStore::accountFile());
  }

  // A second player with 90 points takes the first place.
  {
    OnlinePlayer second(service.port(), 90);
    second.logIn("江上客");
    ASSERT_TRUE(second.openRanking());
    EXPECT_EQ(second.text("RankItem/RankNum"), "1");
  }

  // The first player comes back a minute later (the stored account logs in by itself: the same
  // forms as before, so in the same second the service would refuse them as replayed) and stands
  // one place lower.
  OnlinePlayer again(service.port(), 40, account, 60);
  again.game->step(2);
  ASSERT_TRUE(settleRequests(*again.game));
  ASSERT_TRUE(again.openRanking());
  EXPECT_EQ(again.text("RankItem/RankNum"), std::to_string(firstRank + 1));
  EXPECT_EQ(again.text("RankItem/Num"), "40");
}

}  // namespace
}  // namespace tl
