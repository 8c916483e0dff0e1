// The service settings in their layers (resources file, data folder file, environment) and the
// client's address rule and form encoding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "services/HttpClient.h"
#include "services/HttpTestSupport.h"
#include "services/ServiceSettings.h"

namespace tl {
namespace {

// Hands ReadServiceSettings JSON texts and a made-up environment, so the layer rules can be
// checked without files or process variables. Many cases start from this complete set and override
// or damage one part, then look at online() and mProblems. Two tests go through real files
// instead: one lets the game load its own settings, the other reads the file in the content
// folder. The HttpClient tests call its static functions directly and need no server.
const std::string kResources = R"({
  "leaderboardUrl": "http://127.0.0.1:8650/leaderboard/",
  "analyticsUrl": "http://127.0.0.1:8650/analytics/",
  "playerUrl": "http://127.0.0.1:8650/player",
  "leaderboardKey": "111222333",
  "analyticsKey": "ResourcesAnalyticsKey00000000000",
  "analyticsAppId": "resapp00000000000000",
  "openId": "res-player",
  "advertUnitId": "123456789",
  "timeoutMs": 5000
})";

// The lambda keeps its own copy of the map, so it stays valid after the argument is gone. A name
// that is not in the map gives nullopt, which keeps "not set" apart from "set to an empty text".
EnvLookup envOf(std::map<std::string, std::string> values) {
  return [values](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(ServiceSettings, LaterLayersWinForWhatTheyName) {
  const ServiceSettings plain = ReadServiceSettings(kResources, std::nullopt, envOf({}));
  EXPECT_TRUE(plain.online());
  EXPECT_EQ(plain.mLeaderboardKey, "111222333");
  EXPECT_EQ(plain.mPlayerUrl, "http://127.0.0.1:8650/player/");  // the "/" is added
  EXPECT_EQ(plain.mTimeoutMs, 5000);

  // The data layer names two members, so those two change while the leaderboard key still comes
  // from the resources.
  const ServiceSettings data = ReadServiceSettings(
      kResources, R"({"analyticsKey":"DataAnalyticsKey","timeoutMs":300})", envOf({}));
  EXPECT_TRUE(data.online());
  EXPECT_EQ(data.mAnalyticsKey, "DataAnalyticsKey");
  EXPECT_EQ(data.mLeaderboardKey, "111222333");
  EXPECT_EQ(data.mTimeoutMs, 300);

  const ServiceSettings env =
      ReadServiceSettings(kResources, R"({"analyticsKey":"DataAnalyticsKey"})",
                          envOf({{"TALELOOM_SERVICE_URL", "http://127.0.0.1:9000"},
                                 {"TALELOOM_LEADERBOARD_KEY", "999888777"},
                                 {"TALELOOM_ANALYTICS_KEY", "EnvAnalyticsKey"}}));
  EXPECT_TRUE(env.online());
  EXPECT_EQ(env.mLeaderboardUrl, "http://127.0.0.1:9000/leaderboard/");
  EXPECT_EQ(env.mAnalyticsUrl, "http://127.0.0.1:9000/analytics/");
  EXPECT_EQ(env.mPlayerUrl, "http://127.0.0.1:9000/player/");
  EXPECT_EQ(env.mLeaderboardKey, "999888777");
  EXPECT_EQ(env.mAnalyticsKey, "EnvAnalyticsKey");
  EXPECT_EQ(env.mAppId, "resapp00000000000000");

  // The data folder's file alone may name everything.
  const ServiceSettings dataOnly = ReadServiceSettings(std::nullopt, kResources, envOf({}));
  // A missing resources file is no problem in itself, as long as the other layers name everything.
  EXPECT_TRUE(dataOnly.online());
}

TEST(ServiceSettings, MissingBrokenOrIncompleteSettingsLeaveTheGameOffline) {
  struct Case {
    const char* name;
    std::optional<std::string> resources;
    std::optional<std::string> data;
    const char* problem;
  };
  // Names every text member except the leaderboard key.
  const std::string noKey = R"({"leaderboardUrl":"http://127.0.0.1:1/","analyticsUrl":"x",)"
                            R"("playerUrl":"y","analyticsKey":"k","analyticsAppId":"a",)"
                            R"("openId":"o","advertUnitId":"u"})";
  // Four cases pair the complete resources with a bad data file. The game must go offline there
  // too, instead of falling back on the good layer: a misspelt "leaderbordKey" is enough, although
  // the real key is set.
  const std::vector<Case> cases = {
      {"no file", std::nullopt, std::nullopt, "Config/Services.json is missing"},
      {"broken resources file", "{\"leaderboardUrl\": ", std::nullopt,
       "Config/Services.json is not a JSON object"},
      {"broken data file", kResources, "[1, 2]", "services.json is not a JSON object"},
      {"a number for a text", kResources, R"({"leaderboardKey": 583})",
       "services.json: \"leaderboardKey\" is not a text"},
      {"an unknown member", kResources, R"({"leaderbordKey": "1"})",
       "services.json: unknown member \"leaderbordKey\""},
      {"a bad time-out", kResources, R"({"timeoutMs": 0})",
       "services.json: \"timeoutMs\" is not a positive integer"},
      {"a key missing", noKey, std::nullopt, "no \"leaderboardKey\" is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServiceSettings settings = ReadServiceSettings(c.resources, c.data, envOf({}));
    EXPECT_FALSE(settings.online());
    // A read can report several problems, so they are joined and the expected text may be anywhere
    // among them.
    std::string all;
    for (const std::string& problem : settings.mProblems) all += problem + "\n";
    EXPECT_NE(all.find(c.problem), std::string::npos) << all;
  }
}

TEST(ServiceSettings, TheGameReadsTheDataFoldersFileAndTheEnvironment) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // LoadServiceSettings reads it.
  std::ofstream(game.dataFolder() / "services.json") << kResources;
  ::setenv("TALELOOM_SERVICE_URL", "http://127.0.0.1:9100/", 1);
  // The variable belongs to the whole process, so it is set just around this call and later tests
  // do not see it.
  const ServiceSettings settings = LoadServiceSettings();
  ::unsetenv("TALELOOM_SERVICE_URL");
  EXPECT_TRUE(settings.online()) << ::testing::PrintToString(settings.mProblems);
  EXPECT_EQ(settings.mOpenId, "res-player");
  // The base ends in "/" this time, and no second one is added.
  EXPECT_EQ(settings.mLeaderboardUrl, "http://127.0.0.1:9100/leaderboard/");
}

TEST(ServiceSettings, TheShippedFileIsCompleteAndPointsAtTheLoopback) {
  std::ifstream in(std::string(TL_TEST_DIR) + "/../../content/Config/Services.json");
  ASSERT_TRUE(in);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // No data layer and an empty environment, so the values can come from the shipped file alone.
  const ServiceSettings settings = ReadServiceSettings(text, std::nullopt, envOf({}));
  EXPECT_TRUE(settings.online()) << ::testing::PrintToString(settings.mProblems);
  EXPECT_EQ(settings.mLeaderboardUrl, "http://127.0.0.1:8650/leaderboard/");
  EXPECT_EQ(settings.mAnalyticsUrl, "http://127.0.0.1:8650/analytics/");
  EXPECT_EQ(settings.mPlayerUrl, "http://127.0.0.1:8650/player/");
  EXPECT_EQ(settings.mTimeoutMs, 5000);
}

TEST(HttpClient, PlainHttpGoesOnlyToALoopbackHost) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://rank.example.org/leaderboard/login", true},
      {"http://127.0.0.1:8650/leaderboard/login", true},
      {"http://127.20.30.40/x", true},
      {"http://localhost:8650/x", true},
      {"http://LOCALHOST/x", true},
      {"http://[::1]:8650/x", true},
      {"http://192.0.2.10:8650/x", false},
      {"http://128.0.0.1/x", false},
      {"http://127.0.0.1.example.org/x", false},
      {"http://localhost.example.org/x", false},
      {"http://[::2]/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"not an address", false},
  };
  for (const auto& [url, allowed] : cases) {
    std::string why;
    EXPECT_EQ(HttpClient::allowedUrl(url, &why), allowed) << url << " " << why;
    // The reason is required just for a refusal.
    if (!allowed) {
      EXPECT_FALSE(why.empty()) << url;
    }
  }
}

TEST(HttpClient, TheFormIsUrlEncodedInItsOrder) {
  // A space becomes %20, not "+", and "&" and "=" inside a value are escaped so that they cannot
  // split the form. The two Chinese characters are six UTF-8 bytes, hence six escapes. An empty
  // value keeps its name and "=", and uid stays first, where sorting would put event.
  EXPECT_EQ(HttpClient::encodeForm({{"uid", "a b&c=d"}, {"event", "合成"}, {"sign", ""}}),
            "uid=a%20b%26c%3Dd&event=%E5%90%88%E6%88%90&sign=");
}

}  // namespace
}  // namespace tl
