// The game's requests against the real taleloom-server on a loopback port with a temporary
// SQLite store: the leaderboard login, a score, the ranking and every analytics kind.
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalData.h"
#include "rules/ValueTypes.h"
#include "server/ServerTestSupport.h"
#include "services/HttpTestSupport.h"

namespace tl {
namespace {

// Starts a real server process and drives the game's HttpManager against it in one run, where each
// step rests on the one before. The login, the score upload and the ranking request share one
// counter, which their callbacks raise, and the game is stepped until nothing is pending before a
// result is read. The analytics requests come last and have a counter of their own.
TEST(HttpManagerService, TheGamesRequestsAreAnsweredByTheRealService) {
  server::test::TempFolder folder;
  server::test::ServerProcess service(
      folder, {"--listen", "127.0.0.1:0", "--config", server::test::WriteSettings(folder)});
  ASSERT_GT(service.port(), 0);

  testing::GameDriver game(TL_PACK_RESOURCES);
  const int64_t now = testing::clockToRealTime(game);
  ASSERT_EQ(HttpManager::GetTimesTamp(), now);
  ServiceSettings settings =
      testing::testServiceSettings("http://127.0.0.1:" + std::to_string(service.port()) + "/");
  // testServiceSettings fills in keys of its own, so the ones the test server is known by replace
  // them before UseSettings hands the settings over.
  settings.mLeaderboardKey = server::test::kLeaderboardKey;
  settings.mAnalyticsKey = server::test::kAnalyticsKey;
  settings.mAppId = server::test::kAppid;
  HttpManager& http = HttpManager::Ins();
  http.UseSettings(settings);

  int answered = 0;
  http.SetUid("mac-of-the-test", "token-of-the-test", [&] { ++answered; });
  ASSERT_TRUE(testing::settleRequests(game));
  ASSERT_EQ(answered, 1) << service.log();
  EXPECT_EQ(http.mUid.size(), 32u);

  GlobalData::Ins().SetExParamI(1001000, 777, SetValueTypeEnum::Set);
  http.HttpSaveInfo(HttpEnum::SetAchTop, [&] {
    ++answered;
    EXPECT_EQ(http.mJson["data"]["score"], 777);
  });
  ASSERT_TRUE(testing::settleRequests(game));
  http.HttpSaveInfo(HttpEnum::GetAchTop, [&] { ++answered; });
  ASSERT_TRUE(testing::settleRequests(game));
  // One login, one upload and one ranking make 3; a callback that was skipped or ran twice would
  // break the count.
  ASSERT_EQ(answered, 3) << service.log();
  const nlohmann::json& mine = http.mAchTopData["myRank"];
  EXPECT_EQ(mine["score"], 777);
  EXPECT_EQ(mine["index"], 1);
  EXPECT_TRUE(mine["nickname"].get<std::string>().starts_with("轮回者"));
  ASSERT_TRUE(http.mAchTopData["worldRank"].is_array());
  // The store began empty in the temporary folder, so the ranking holds just this player, at index
  // 1.
  EXPECT_EQ(http.mAchTopData["worldRank"].size(), 1u);

  // Every analytics kind, all in flight together.
  int hits = 0;
  // HttpSaveInfo takes just a kind and a callback, so what the forms report is set on the manager
  // beforehand.
  http.cid = "2";
  http.nowGuidetype = Guidetype::Over;
  http.Adname = "时光回溯";
  http.AdType = VidioType::PlayOver;
  http.eventname = "打开排行榜界面";
  for (HttpEnum kind : {HttpEnum::LoginHitPoint, HttpEnum::GuideHitPoint, HttpEnum::VideoHitPoint,
                        HttpEnum::EventHitPoint, HttpEnum::TimeHitPoint}) {
    http.HttpSaveInfo(kind, [&] { ++hits; });
  }
  ASSERT_TRUE(testing::settleRequests(game));
  EXPECT_EQ(hits, 5) << service.log();
  EXPECT_FALSE(game.log().contains("错误", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace tl
