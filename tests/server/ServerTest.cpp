// The service as the game and an operator meet it: the real taleloom-server process on a
// loopback port with a temporary SQLite file.
#include <gtest/gtest.h>

#include <regex>

#include "ServerTestSupport.h"
#include "sqlite/SqliteStore.h"

using namespace tl;
using namespace tl::server::test;
using nlohmann::json;

namespace {

// One service for the tests that share it: ranking capped at three entries.
class ServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sFolder = new TempFolder();
    sServer = new ServerProcess(*sFolder, {"--listen", "127.0.0.1:0", "--config",
                                           WriteSettings(*sFolder, "rank_limit = 3\n"), "--store",
                                           "sqlite:" + (*sFolder / "store.sqlite")});
  }
  static void TearDownTestSuite() {
    delete sServer;
    delete sFolder;
  }

  static const ServerProcess& server() { return *sServer; }

  // A new player of the leaderboard: its uid.
  static std::string Login(const std::string& mac, const std::string& token = "token") {
    const Reply reply = server().Post(
        "/leaderboard/login", {{"macKey", mac}, {"accessToken", token}, {"timestamp", Timestamp()}},
        kLeaderboardKey);
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.body["data"]["uid"].get<std::string>();
  }
  static Reply SaveScore(const std::string& uid, const std::string& score) {
    return server().Post("/leaderboard/saveScore",
                         {{"uid", uid}, {"timestamp", Timestamp()}, {"score", score}},
                         kLeaderboardKey);
  }
  static Reply Ranking(const std::string& uid) {
    return server().Post("/leaderboard/getScoreRank", {{"uid", uid}, {"timestamp", Timestamp()}},
                         kLeaderboardKey);
  }
  static FormFields AnalyticsFields(const std::string& extraKey = "",
                                    const std::string& extra = "") {
    FormFields fields = {{"appid", kAppid}, {"userId", "tl-local-player-000000000000"},
                         {"platform", "1"}, {"source", "1"},
                         {"node", "1"},     {"timestamp", Timestamp()}};
    if (!extraKey.empty()) fields.emplace_back(extraKey, extra);
    return fields;
  }

  static inline TempFolder* sFolder = nullptr;
  static inline ServerProcess* sServer = nullptr;
};

TEST_F(ServiceTest, HealthAnswersOk) {
  httplib::Client client("127.0.0.1", server().port());
  const auto result = client.Get("/health");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(json::parse(result->body), json({{"status", "ok"}}));
}

TEST_F(ServiceTest, LoginGivesOneUidPerCredentials) {
  const std::string first = Login("mac-login", "token-a");
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
  EXPECT_EQ(Login("mac-login", "token-a"), first);
  EXPECT_NE(Login("mac-login", "token-b"), first);
  // The new player has a generated nickname and, without a score, rank 0.
  const Reply rank = Ranking(first);
  ASSERT_EQ(rank.status, 200) << rank.body;
  const json& mine = rank.body["data"]["myRank"];
  EXPECT_TRUE(std::regex_match(mine["nickname"].get<std::string>(), std::regex("轮回者[0-9]{4}")))
      << mine;
  EXPECT_EQ(mine["score"], 0);
  EXPECT_EQ(mine["index"], 0);
  // Neither the credentials nor the uid reach the log.
  const std::string log = server().log();
  EXPECT_EQ(log.find("mac-login"), std::string::npos);
  EXPECT_EQ(log.find("token-a"), std::string::npos);
  EXPECT_EQ(log.find(first), std::string::npos);
  EXPECT_NE(log.find("POST /leaderboard/login 200"), std::string::npos) << log;
}

TEST_F(ServiceTest, RefusalsHaveTheirStatusAndCode) {
  const std::string uid = Login("mac-refusals");
  const auto signedBody = [](FormFields fields, const std::string& key) {
    fields.emplace_back("sign", FormSign(fields, key));
    return ServerProcess::Encode(fields);
  };
  const auto now = [] { return std::stoll(Timestamp()); };
  FormFields rank = {{"uid", uid}, {"timestamp", Timestamp()}};
  const std::string rankSign = FormSign(rank, kLeaderboardKey);
  std::string upper = rankSign;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  const struct {
    const char* name;
    std::string path;
    std::string body;
    int status;
    int errcode;
  } cases[] = {
      {"wrong signature", "/leaderboard/getScoreRank",
       signedBody({{"uid", uid}, {"timestamp", Timestamp()}}, "another key"), 401, 2},
      {"upper-case signature", "/leaderboard/getScoreRank",
       ServerProcess::Encode({rank[0], rank[1], {"sign", upper}}), 401, 2},
      {"analytics form signed with the leaderboard key", "/analytics/login",
       signedBody(AnalyticsFields(), kLeaderboardKey), 401, 2},
      {"missing field", "/leaderboard/getScoreRank", signedBody({{"uid", uid}}, kLeaderboardKey),
       400, 1},
      {"missing sign", "/leaderboard/getScoreRank",
       ServerProcess::Encode({{"uid", uid}, {"timestamp", Timestamp()}}), 400, 1},
      {"extra field", "/leaderboard/getScoreRank",
       signedBody({{"uid", uid}, {"timestamp", Timestamp()}, {"score", "1"}}, kLeaderboardKey), 400,
       1},
      {"field twice", "/leaderboard/getScoreRank",
       "uid=" + uid + "&uid=" + uid + "&timestamp=1&sign=0", 400, 1},
      {"timestamp not a number", "/leaderboard/getScoreRank",
       signedBody({{"uid", uid}, {"timestamp", "soon"}}, kLeaderboardKey), 400, 1},
      {"timestamp 400 s behind", "/leaderboard/getScoreRank",
       signedBody({{"uid", uid}, {"timestamp", std::to_string(now() - 400)}}, kLeaderboardKey), 401,
       3},
      {"timestamp 400 s ahead", "/leaderboard/getScoreRank",
       signedBody({{"uid", uid}, {"timestamp", std::to_string(now() + 600)}}, kLeaderboardKey), 401,
       3},
      {"negative score", "/leaderboard/saveScore",
       signedBody({{"uid", uid}, {"timestamp", Timestamp()}, {"score", "-5"}}, kLeaderboardKey),
       400, 7},
      {"score 12a", "/leaderboard/saveScore",
       signedBody({{"uid", uid}, {"timestamp", Timestamp()}, {"score", "12a"}}, kLeaderboardKey),
       400, 7},
      {"score above 2^31-1", "/leaderboard/saveScore",
       signedBody({{"uid", uid}, {"timestamp", Timestamp()}, {"score", "2147483648"}},
                  kLeaderboardKey),
       400, 7},
      {"empty uid", "/leaderboard/saveScore",
       signedBody({{"uid", ""}, {"timestamp", Timestamp()}, {"score", "5"}}, kLeaderboardKey), 400,
       5},
      {"unknown uid", "/leaderboard/getScoreRank",
       signedBody({{"uid", "0123456789abcdef0123456789abcdef"}, {"timestamp", Timestamp()}},
                  kLeaderboardKey),
       404, 5},
      {"empty userId", "/analytics/login",
       signedBody({{"appid", kAppid},
                   {"userId", ""},
                   {"platform", "1"},
                   {"source", "1"},
                   {"node", "1"},
                   {"timestamp", Timestamp()}},
                  kAnalyticsKey),
       400, 5},
      {"unknown appid", "/analytics/login",
       signedBody({{"appid", "other"},
                   {"userId", "u"},
                   {"platform", "1"},
                   {"source", "1"},
                   {"node", "1"},
                   {"timestamp", Timestamp()}},
                  kAnalyticsKey),
       400, 1},
      {"unknown endpoint", "/leaderboard/deleteEverything",
       signedBody({{"uid", uid}, {"timestamp", Timestamp()}}, kLeaderboardKey), 404, 1},
      {"unknown path", "/nowhere", "a=1", 404, 1},
      {"body over 64 KiB", "/leaderboard/login", std::string(70000, 'a'), 413, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply reply = server().PostBody(c.path, c.body);
    EXPECT_EQ(reply.status, c.status) << reply.body;
    EXPECT_EQ(reply.body.value("errcode", -1), c.errcode) << reply.body;
    EXPECT_TRUE(reply.body.contains("msg")) << reply.body;
    EXPECT_FALSE(reply.body.contains("data")) << reply.body;
  }

  // The same signed form twice: the second is a replay.
  const std::string body = signedBody({{"uid", uid}, {"timestamp", Timestamp()}}, kLeaderboardKey);
  EXPECT_EQ(server().PostBody("/leaderboard/getScoreRank", body).status, 200);
  const Reply replay = server().PostBody("/leaderboard/getScoreRank", body);
  EXPECT_EQ(replay.status, 409);
  EXPECT_EQ(replay.body.value("errcode", -1), 4);
}

TEST_F(ServiceTest, RankingKeepsTheBestCapsTheListAndShowsNoIds) {
  // Four players, three places.
  const std::string a = Login("mac-rank-a");
  const std::string b = Login("mac-rank-b");
  const std::string c = Login("mac-rank-c");
  const std::string d = Login("mac-rank-d");
  const auto saved = [](const Reply& reply) {
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.body["data"]["score"].get<int64_t>();
  };
  EXPECT_EQ(saved(SaveScore(a, "900000")), 900000);
  EXPECT_EQ(saved(SaveScore(a, "100")), 900000);  // a lower score does not lower the best
  EXPECT_EQ(saved(SaveScore(b, "800000")), 800000);
  EXPECT_EQ(saved(SaveScore(c, "700000")), 700000);
  EXPECT_EQ(saved(SaveScore(d, "600000")), 600000);
  EXPECT_EQ(saved(SaveScore(d, "2147483647")), 2147483647);

  const Reply reply = Ranking(b);
  ASSERT_EQ(reply.status, 200) << reply.body;
  const json& data = reply.body["data"];
  ASSERT_EQ(data["worldRank"].size(), 3u) << data;
  const std::vector<int64_t> scores = {2147483647, 900000, 800000};
  for (size_t i = 0; i < scores.size(); ++i) {
    const json& entry = data["worldRank"][i];
    EXPECT_EQ(entry["score"], scores[i]) << entry;
    EXPECT_EQ(entry["index"], i + 1) << entry;
    EXPECT_EQ(entry.size(), 3u) << entry;  // nickname, score, index
  }
  EXPECT_EQ(data["myRank"]["score"], 800000);
  EXPECT_EQ(data["myRank"]["index"], 3);
  // c is below the cap but knows its place.
  EXPECT_EQ(Ranking(c).body["data"]["myRank"]["index"], 4);

  const std::string text = reply.body.dump();
  for (const std::string& uid : {a, b, c, d}) EXPECT_EQ(text.find(uid), std::string::npos);
  EXPECT_EQ(text.find("uid"), std::string::npos);
}

TEST_F(ServiceTest, AnalyticsTakesEveryHitPoint) {
  const struct {
    const char* path;
    FormFields fields;
  } cases[] = {
      {"/analytics/login", AnalyticsFields()},
      {"/analytics/guide",
       [] {
         FormFields f = AnalyticsFields("cid", "3");
         f.emplace_back("type", "1");
         return f;
       }()},
      {"/analytics/video",
       [] {
         FormFields f = AnalyticsFields("name", "复活");
         f.emplace_back("type", "2");
         f.emplace_back("unitId", "865001001");
         return f;
       }()},
      {"/analytics/custom_event", AnalyticsFields("event", "打开排行榜界面")},
      {"/analytics/online_time", AnalyticsFields("len", "30")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Reply reply = server().Post(c.path, c.fields, kAnalyticsKey);
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body, json({{"errcode", 0}, {"msg", "ok"}, {"data", json::object()}}));
  }
  std::string error;
  auto store = server::SqliteStore::Open(*sFolder / "store.sqlite", error);
  ASSERT_TRUE(store) << error;
  for (const char* kind : {"login", "guide", "video", "custom_event", "online_time"}) {
    EXPECT_EQ(store->CountHits(kind), 1) << kind;
  }
}

TEST_F(ServiceTest, PlayerDataAnswersArchiveTimeAndChannelPlayer) {
  const Reply time = server().Post(
      "/player/getArchiveTime",
      {{"uid", "a-player-nothing-is-stored-of"}, {"timestamp", Timestamp()}}, kLeaderboardKey);
  EXPECT_EQ(time.status, 200) << time.body;
  EXPECT_EQ(time.body["data"], json({{"time", 0}}));

  const auto channel = [](const std::string& token) {
    return server().Post("/player/getChannelPlayerInfo",
                         {{"timestamp", Timestamp()}, {"token", token}}, kLeaderboardKey);
  };
  const Reply first = channel("channel-token");
  ASSERT_EQ(first.status, 200) << first.body;
  const std::string uid = first.body["data"]["uid"];
  EXPECT_TRUE(std::regex_match(uid, std::regex("[0-9a-f]{32}"))) << uid;
  EXPECT_EQ(channel("channel-token").body["data"]["uid"], uid);
  EXPECT_EQ(channel("").body.value("errcode", -1), 1);
}

TEST_F(ServiceTest, GiftCodesFromTheCommandLine) {
  const std::string store = "sqlite:" + (*sFolder / "store.sqlite");
  const auto command = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--store", store});
    return RunCommand(*sFolder, args);
  };
  ASSERT_EQ(command({"gift", "add", "LOOM2027", "20001", "--uses", "2"}).exitCode, 0);
  ASSERT_EQ(command({"gift", "add", "XIANLU", "20003"}).exitCode, 0);

  const auto redeem = [](const std::string& player, const std::string& code) {
    return server().Post("/player/receiveGift",
                         {{"uid", player}, {"timestamp", Timestamp()}, {"giftCode", code}},
                         kLeaderboardKey);
  };
  const Reply first = redeem("player-1", "LOOM2027");
  EXPECT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.body["data"], json({{"reward", "20001"}}));
  const struct {
    const char* name;
    std::string player;
    std::string code;
    int status;
    int errcode;
  } cases[] = {
      {"the same player again", "player-1", "LOOM2027", 409, 9},
      {"a second player", "player-2", "LOOM2027", 200, 0},
      {"a third player: used up", "player-3", "LOOM2027", 409, 9},
      {"unknown code", "player-1", "NOSUCHCODE", 404, 8},
      {"codes are exact", "player-1", "loom2027", 404, 8},
      {"empty uid", "", "XIANLU", 400, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply reply = redeem(c.player, c.code);
    EXPECT_EQ(reply.status, c.status) << reply.body;
    EXPECT_EQ(reply.body.value("errcode", -1), c.errcode) << reply.body;
  }

  const CommandResult list = command({"gift", "list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_NE(list.output.find("LOOM2027\t20001\t0\n"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("XIANLU\t20003\t1\n"), std::string::npos) << list.output;
}

TEST(ServerCommand, BadCommandLinesExitWithTwo) {
  TempFolder folder;
  const std::string config = WriteSettings(folder);
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"unknown option", {"--frobnicate"}, "frobnicate"},
      {"gift add without reward", {"gift", "add", "CODE"}, "REWARD"},
      {"reward not a reward id", {"gift", "add", "CODE", "lots"}, "bad reward"},
      {"code with a space", {"gift", "add", "TWO WORDS", "20000"}, "bad gift code"},
      {"zero uses", {"gift", "add", "CODE", "20000", "--uses", "0"}, "uses"},
      {"seed of nothing", {"seed"}, "--rivals or --players"},
      {"bad listen address", {"--listen", "nowhere"}, "bad listen address"},
      {"missing settings file", {"--config", folder / "none.conf"}, "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    if (std::string(c.name) != "missing settings file")
      args.insert(args.end(), {"--config", config});
    const CommandResult result = RunCommand(folder, args);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
  const CommandResult help = RunCommand(folder, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--listen"), std::string::npos) << help.output;
}

TEST(ServerProcessLife, RestartKeepsPlayersAndSignalsStopWithZero) {
  TempFolder folder;
  const std::string config = WriteSettings(folder);
  // No --store: the default file in the data folder, which is made on first start.
  const std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--config", config};
  const FormFields login = {{"macKey", "mac-restart"}, {"accessToken", "t"}};
  const auto loginAt = [&](const ServerProcess& server) {
    FormFields fields = login;
    fields.emplace_back("timestamp", Timestamp());
    return server.Post("/leaderboard/login", fields, kLeaderboardKey).body["data"]["uid"];
  };
  json uid;
  {
    ServerProcess server(folder, args);
    uid = loginAt(server);
    ASSERT_TRUE(uid.is_string());
    EXPECT_EQ(
        server
            .Post("/leaderboard/saveScore",
                  {{"uid", uid}, {"timestamp", Timestamp()}, {"score", "42"}}, kLeaderboardKey)
            .status,
        200);
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_NE(server.log().find("taleloom-server: stopped"), std::string::npos);
  }
  EXPECT_TRUE(fs::exists(folder / "data/server.sqlite"));
  ServerProcess again(folder, args);
  EXPECT_EQ(loginAt(again), uid);
  const Reply rank = again.Post("/leaderboard/getScoreRank",
                                {{"uid", uid}, {"timestamp", Timestamp()}}, kLeaderboardKey);
  EXPECT_EQ(rank.body["data"]["myRank"]["score"], 42) << rank.body;
  EXPECT_EQ(rank.body["data"]["myRank"]["index"], 1) << rank.body;
  EXPECT_EQ(again.Stop(SIGINT), 0);
}

TEST(ServerProcessLife, UnusableStoreIsAClearStartError) {
  TempFolder folder;
  const std::string config = WriteSettings(folder);
  std::ofstream(folder / "garbage.sqlite") << "this is not a database, only some words in a file";
  std::ofstream(folder / "plain-file") << "x";
  const struct {
    const char* name;
    std::string store;
    const char* message;
  } cases[] = {
      {"not a database", "sqlite:" + (folder / "garbage.sqlite"), "cannot use the store file"},
      {"folder that is a file", "sqlite:" + (folder / "plain-file") + "/server.sqlite",
       "cannot open the store file"},
      {"no file named", "sqlite:", "names no file"},
      {"PostgreSQL without a Redis", "postgresql://localhost/taleloom",
       "needs a Redis for the ranking"},
      {"unknown kind, its password not echoed", "mysql://user:secret@localhost",
       "unknown store address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result =
        RunCommand(folder, {"--listen", "127.0.0.1:0", "--config", config, "--store", c.store});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("listening"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("secret"), std::string::npos) << result.output;
  }
}

TEST(ServerProcessLife, KeysComeFromTheEnvironmentOrTheStartFails) {
  TempFolder folder;
  std::ofstream(folder / "nokeys.conf") << "listen = 127.0.0.1:0\n";
  const CommandResult result = RunCommand(folder, {"--config", folder / "nokeys.conf"});
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_NE(result.output.find("TALELOOM_LEADERBOARD_KEY"), std::string::npos) << result.output;

  // The environment's keys replace those of the file.
  ServerProcess server(folder, {"--listen", "127.0.0.1:0", "--config", WriteSettings(folder)},
                       {"TALELOOM_LEADERBOARD_KEY=env-board", "TALELOOM_ANALYTICS_KEY=env-hits"});
  const FormFields time = {{"uid", "u"}, {"timestamp", Timestamp()}};
  EXPECT_EQ(server.Post("/player/getArchiveTime", time, kLeaderboardKey).status, 401);
  EXPECT_EQ(server.Post("/player/getArchiveTime", time, "env-board").status, 200);
  FormFields hit = {{"appid", kAppid}, {"userId", "u"}, {"platform", "1"},
                    {"source", "1"},   {"node", "1"},   {"timestamp", Timestamp()}};
  EXPECT_EQ(server.Post("/analytics/login", hit, "env-hits").status, 200);
}

TEST(RateLimits, AddressAndPlayerBucketsRefuseWith429) {
  const struct {
    const char* name;
    std::string settings;
    bool samePlayer;
  } cases[] = {
      {"per address", "address_rate = 0.01\naddress_burst = 3\n", false},
      {"per player", "uid_rate = 0.01\nuid_burst = 3\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ServerProcess server(
        folder, {"--listen", "127.0.0.1:0", "--config", WriteSettings(folder, c.settings)});
    std::vector<int> statuses;
    for (int i = 0; i < 4; ++i) {
      const std::string player = c.samePlayer ? "one-player" : "player-" + std::to_string(i);
      const Reply reply = server.Post(
          "/player/getArchiveTime", {{"uid", player}, {"timestamp", Timestamp()}}, kLeaderboardKey);
      statuses.push_back(reply.status);
      if (i == 3) {
        EXPECT_EQ(reply.body.value("errcode", -1), 6) << reply.body;
      }
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429}));
  }
}

}  // namespace
