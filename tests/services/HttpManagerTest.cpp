// HttpManager against a small HTTP server of the test's own: the forms of every kind and their
// signatures, what an answer does (only a whole success runs the callback and changes the kept
// results), requests in flight together, the refused addresses and the online-time beat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/GlobalData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "rules/ValueTypes.h"
#include "services/HttpTestSupport.h"
#include "util/FormSign.h"

namespace tl {
namespace {

using testing::GameDriver;
using testing::TestHttpServer;

// The smallest answer that passes as a success for kinds needing no result of their own: errcode 0
// and data that is an object. A login needs a uid in data as well.
constexpr const char* kOk = R"({"errcode":0,"msg":"ok","data":{}})";

// Keeps the order of the form, since the tests compare the order of the fields and not just their
// presence.
std::vector<std::string> keysOf(const FormFields& fields) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : fields) keys.push_back(key);
  return keys;
}

// Works on its own copy and removes the signature only when it is the last field, where the form
// puts it; what is left is what was signed.
FormFields withoutSign(FormFields fields) {
  if (!fields.empty() && fields.back().first == "sign") fields.pop_back();
  return fields;
}

TEST(HttpManagerForms, EveryKindHasItsFieldsInOrderSignedWithItsServicesKey) {
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  // Forms and addresses are built here but nothing is sent, so no service has to listen on this
  // port.
  const ServiceSettings settings = testing::testServiceSettings("http://127.0.0.1:1/");
  http.UseSettings(settings);
  // SetAchTop takes the score it sends from this parameter, hence 4321 in its case below.
  GlobalData::Ins().SetExParamI(1001000, 4321, SetValueTypeEnum::Set);
  // The values differ from one another, so a field filled from the wrong member would be noticed.
  http.mUid = "uid-7";
  http.mRewID = "GIFT01";
  http.code = "tok";
  http.mMacKey = "mac";
  http.mAccessToken = "acc";
  http.cid = "3";
  // Enumerations travel as numbers: Guidetype::Over is expected as "2" and VidioType::GetSucs as
  // "3".
  http.nowGuidetype = Guidetype::Over;
  http.Adname = "丹药重置";
  http.AdType = VidioType::GetSucs;
  http.eventname = "打开成就界面";
  // The analytics forms open with these six fields, and plus appends what a kind adds after them.
  const std::vector<std::string> common = {"appid",  "userId", "platform",
                                           "source", "node",   "timestamp"};
  auto plus = [&](std::vector<std::string> more) {
    std::vector<std::string> keys = common;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  struct Case {
    HttpEnum kind;
    std::vector<std::string> keys;
    bool analytics;
    std::string url;
    std::vector<std::pair<std::string, std::string>> values;
  };
  // The field uid has two sources: getArchiveTime and receiveGift send the open id of the
  // settings, while the two score kinds send mUid, the id kept from the ranking login.
  const std::string openId = settings.mOpenId;
  const std::vector<Case> cases = {
      {HttpEnum::GetTime, {"uid", "timestamp"}, false, "player/getArchiveTime", {{"uid", openId}}},
      {HttpEnum::ChannelPlayerInfo,
       {"timestamp", "token"},
       false,
       "player/getChannelPlayerInfo",
       {{"token", "tok"}}},
      {HttpEnum::GetRew,
       {"uid", "timestamp", "giftCode"},
       false,
       "player/receiveGift",
       {{"uid", openId}, {"giftCode", "GIFT01"}}},
      {HttpEnum::LoginAchTop,
       {"macKey", "accessToken", "timestamp"},
       false,
       "leaderboard/login",
       {{"macKey", "mac"}, {"accessToken", "acc"}}},
      {HttpEnum::SetAchTop,
       {"uid", "timestamp", "score"},
       false,
       "leaderboard/saveScore",
       {{"uid", "uid-7"}, {"score", "4321"}}},
      {HttpEnum::GetAchTop,
       {"uid", "timestamp"},
       false,
       "leaderboard/getScoreRank",
       {{"uid", "uid-7"}}},
      {HttpEnum::LoginHitPoint,
       common,
       true,
       "analytics/login",
       {{"appid", settings.mAppId}, {"userId", openId}, {"platform", "1"}, {"node", "1"}}},
      {HttpEnum::GuideHitPoint,
       plus({"cid", "type"}),
       true,
       "analytics/guide",
       {{"cid", "3"}, {"type", "2"}}},
      {HttpEnum::VideoHitPoint,
       plus({"name", "type", "unitId"}),
       true,
       "analytics/video",
       {{"name", "丹药重置"}, {"type", "3"}, {"unitId", settings.mUnitId}}},
      {HttpEnum::EventHitPoint,
       plus({"event"}),
       true,
       "analytics/custom_event",
       {{"event", "打开成就界面"}}},
      {HttpEnum::TimeHitPoint, plus({"len"}), true, "analytics/online_time", {{"len", "30"}}},
  };
  // Read once before the loop: no frame runs in this test, so each form is expected to carry this
  // same second.
  const std::string now = std::to_string(engine::wallClock().unixSeconds());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(HttpManager::kindName(c.kind)));
    const FormFields form = http.BuildForm(c.kind);
    std::vector<std::string> keys = c.keys;
    keys.push_back("sign");
    EXPECT_EQ(keysOf(form), keys);
    EXPECT_EQ(http.UrlOf(c.kind), "http://127.0.0.1:1/" + c.url);
    // The service behind a kind decides the key: analytics forms are signed with one, player and
    // leaderboard forms with the other.
    const std::string& key = c.analytics ? settings.mAnalyticsKey : settings.mLeaderboardKey;
    // Recomputes the signature from the form without its last field, so it covers the values
    // really in the form, including those the table does not list.
    EXPECT_EQ(form.back().second, MD5String(SignedText(withoutSign(form), key)));
    for (const auto& [k, v] : form) {
      if (k == "timestamp") {
        EXPECT_EQ(v, now);
      }
    }
    // Building a form also leaves its time in this member as a number.
    EXPECT_EQ(http.mCurSTimestamp, engine::wallClock().unixSeconds());
    for (const auto& [k, v] : c.values) {
      // Values are looked up by name, so a case lists only those worth checking; the flag turns a
      // missing field into a failure instead of a silent pass.
      bool found = false;
      for (const auto& [fk, fv] : form) {
        if (fk == k) {
          EXPECT_EQ(fv, v) << k;
          found = true;
        }
      }
      EXPECT_TRUE(found) << k;
    }
  }
  // These two kinds have no request of their own: the form is empty, without even a signature.
  EXPECT_TRUE(http.BuildForm(HttpEnum::GetData).empty());
  EXPECT_TRUE(http.BuildForm(HttpEnum::Save).empty());
  EXPECT_EQ(http.UrlOf(HttpEnum::Save), "");
}

TEST(HttpManagerForms, SignedTextsSortTheKeysAndTakeChineseAsUtf8) {
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  const ServiceSettings settings = testing::testServiceSettings("http://127.0.0.1:1/");
  http.UseSettings(settings);
  const std::string t = std::to_string(engine::wallClock().unixSeconds());
  // These literals repeat the app id and open id of the test settings, so a change there has to be
  // made here too.
  const std::string head = "appid=tltestapp00000000000&";
  const std::string user = "userId=tl-test-player-0000000000000&";

  const FormFields login = http.BuildForm(HttpEnum::LoginHitPoint);
  // The expected text is written out by hand: pairs sorted by name, each followed by an ampersand,
  // then the bare key. The form itself has userId second, while the sorted text has it last.
  const std::string loginText =
      head + "node=1&platform=1&source=1&timestamp=" + t + "&" + user + settings.mAnalyticsKey;
  EXPECT_EQ(SignedText(withoutSign(login), settings.mAnalyticsKey), loginText);
  EXPECT_EQ(login.back().second, MD5String(loginText));

  // "event" sorts between "appid" and "node"; the name's bytes are its UTF-8.
  http.eventname = "打开排行榜界面";
  const FormFields event = http.BuildForm(HttpEnum::EventHitPoint);
  // Seven characters of three bytes each give the 21 escaped bytes. They are signed as they are,
  // without the percent encoding used for sending.
  const std::string eventText = head +
                                "event=\xe6\x89\x93\xe5\xbc\x80\xe6\x8e\x92\xe8\xa1\x8c"
                                "\xe6\xa6\x9c\xe7\x95\x8c\xe9\x9d\xa2&node=1&platform=1&"
                                "source=1&timestamp=" +
                                t + "&" + user + settings.mAnalyticsKey;
  EXPECT_EQ(event.back().second, MD5String(eventText));

  // The ranking request: "timestamp" before "uid".
  http.mUid = "U";
  const FormFields rank = http.BuildForm(HttpEnum::GetAchTop);
  // The form holds uid first, so this fails if the text follows the order of the form instead of
  // sorting.
  EXPECT_EQ(rank.back().second, MD5String("timestamp=" + t + "&uid=U&" + settings.mLeaderboardKey));
}

TEST(HttpManagerForms, TheTimestampIsSixtyFourBitsPast2038) {
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  http.UseSettings(testing::testServiceSettings("http://127.0.0.1:1/"));
  // June 2040 lies beyond 2147483647, the last second a signed 32-bit count can hold, which falls
  // in January 2038.
  game.clock().setTicks(engine::ticksFromLocalDate(2040, 6, 1, 0));
  const FormFields form = http.BuildForm(HttpEnum::GetAchTop);
  EXPECT_GT(http.mCurSTimestamp, int64_t{2147483647});
  // Index 1 is the timestamp, as this form runs uid, timestamp, sign.
  EXPECT_EQ(form[1].second, std::to_string(http.mCurSTimestamp));
}

TEST(HttpManagerAnswers, ASuccessRunsTheCallbackOnceAndKeepsTheResults) {
  // The server is declared before the game, so it is destroyed after it and outlives any request
  // still under way.
  TestHttpServer server;
  server.answer("/leaderboard/login", 200, R"({"errcode":0,"msg":"ok","data":{"uid":"u-1"}})");
  server.answer("/leaderboard/getScoreRank", 200,
                R"({"errcode":0,"msg":"ok","data":{"myRank":{"nickname":"轮回者0001",)"
                R"("score":12,"index":3},"worldRank":[]}})");
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  http.UseSettings(testing::testServiceSettings(server.base()));
  int logins = 0;
  int ranks = 0;
  // Stores the two login fields and sends the login; the callback runs later, while settleRequests
  // drives the frames.
  http.SetUid("mac-k", "token-a", [&] { ++logins; });
  ASSERT_TRUE(testing::settleRequests(game));
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(http.mUid, "u-1");
  // The login has to be settled first, because this form takes the uid that its answer left in
  // mUid.
  http.HttpSaveInfo(HttpEnum::GetAchTop, [&] { ++ranks; });
  ASSERT_TRUE(testing::settleRequests(game));
  EXPECT_EQ(ranks, 1);
  EXPECT_EQ(http.mAchTopData["myRank"]["index"], 3);
  // Five more frames give a callback that was wrongly kept the chance to run again.
  game.step(5);
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(ranks, 1);

  // The forms arrived as built, the ranking one with the uid of the login.
  const auto login = server.seen("/leaderboard/login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].field("macKey"), "mac-k");
  EXPECT_EQ(login[0].field("accessToken"), "token-a");
  const auto rank = server.seen("/leaderboard/getScoreRank");
  ASSERT_EQ(rank.size(), 1u);
  EXPECT_EQ(rank[0].field("uid"), "u-1");
  // The signature is computed anew from the fields the server received, so it also shows that
  // encoding and sending left the values unchanged.
  EXPECT_EQ(rank[0].field("sign"), FormSign(withoutSign(rank[0].mFields), "913572468"));
  // The log names the kind, status and length, never the answer or the ids.
  EXPECT_TRUE(game.log().contains("拉取枚举：GetAchTop，=======服务器返回值：HTTP 200，",
                                  engine::LogLevel::Warning));
  // Walks through the whole log, so the uid and nickname must not turn up in a line of any level.
  for (const auto& entry : game.log().entries()) {
    EXPECT_EQ(entry.message.find("u-1"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("轮回者0001"), std::string::npos) << entry.message;
  }
}

TEST(HttpManagerAnswers, AFailedAnswerRunsNoCallbackAndKeepsTheEarlierResults) {
  struct Case {
    const char* name;
    HttpEnum kind;
    int status;
    std::string body;  // empty: the service never answers
    const char* logged;
  };
  // 2 to the 21st, or 2097152, characters: twice the size that is still accepted.
  const std::string big = R"({"errcode":0,"msg":")" + std::string(size_t{1} << 21, 'x') + "\"}";
  // The logged text follows the stage that failed: no answer at all, then a status other than 200,
  // then a 200 whose body cannot be used. A new case must name the text of the first stage it
  // fails.
  const std::vector<Case> cases = {
      {"time-out", HttpEnum::GetAchTop, 0, "", "连接错误"},
      {"HTTP 500", HttpEnum::GetAchTop, 500, R"({"errcode":10,"msg":"fault"})", "协议错误"},
      {"refusal 401", HttpEnum::LoginAchTop, 401, R"({"errcode":2,"msg":"bad sign"})", "协议错误"},
      {"not JSON", HttpEnum::GetAchTop, 200, "<html>ok</html>", "数据错误"},
      {"errcode 1 with 200", HttpEnum::GetAchTop, 200,
       R"({"errcode":1,"msg":"fields","data":{"myRank":{}}})", "数据错误"},
      {"no data", HttpEnum::GetAchTop, 200, R"({"errcode":0,"msg":"ok"})", "数据错误"},
      {"data not an object", HttpEnum::GetAchTop, 200, R"({"errcode":0,"msg":"ok","data":[]})",
       "数据错误"},
      {"no uid", HttpEnum::LoginAchTop, 200, R"({"errcode":0,"msg":"ok","data":{}})", "数据错误"},
      {"uid not text", HttpEnum::LoginAchTop, 200, R"({"errcode":0,"msg":"ok","data":{"uid":5}})",
       "数据错误"},
      {"body over 1 MiB", HttpEnum::GetAchTop, 200, big, "数据错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHttpServer server;
    const std::string path =
        c.kind == HttpEnum::GetAchTop ? "/leaderboard/getScoreRank" : "/leaderboard/login";
    // For the case without a body the path is left hanging, so its status of 0 is not used.
    if (c.body.empty()) {
      server.hang(path);
    } else {
      server.answer(path, c.status, c.body);
    }
    GameDriver game(TL_PACK_RESOURCES);
    HttpManager& http = HttpManager::Ins();
    http.UseSettings(testing::testServiceSettings(server.base(), 300));
    // Both results get recognisable values first; clearing them on a failure would be caught as
    // well as overwriting them.
    http.mUid = "before";
    http.mAchTopData = {{"kept", 1}};
    int called = 0;
    http.HttpSaveInfo(c.kind, [&] { ++called; });
    ASSERT_TRUE(testing::settleRequests(game));
    // The extra frames would bring out a callback that runs late.
    game.step(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(http.mUid, "before");
    EXPECT_EQ(http.mAchTopData, (nlohmann::json{{"kept", 1}}));
    EXPECT_TRUE(game.log().contains(c.logged, engine::LogLevel::Warning));
    // Exactly one request arrived: the failure came from the answer and not from a form that was
    // never sent, and it was not tried again.
    EXPECT_EQ(server.seen(path).size(), 1u);
  }
}

TEST(HttpManagerAnswers, TwoRequestsOfOneFrameEachRunTheirOwnCallbackOnTheirOwnAnswer) {
  TestHttpServer server;
  server.answer("/leaderboard/getScoreRank", 200,
                R"({"errcode":0,"msg":"ok","data":{"myRank":{"index":1},"worldRank":[]}})");
  server.answer("/analytics/online_time", 200, kOk);
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  http.UseSettings(testing::testServiceSettings(server.base()));
  std::vector<std::string> ran;
  // mJson is one member shared by all requests, so it must hold a request's own answer at the
  // moment its callback runs. If the other answer were in it, the text after "rank" would be {}.
  http.HttpSaveInfo(HttpEnum::GetAchTop,
                    [&] { ran.push_back("rank " + http.mJson["data"].dump()); });
  http.HttpSaveInfo(HttpEnum::TimeHitPoint,
                    [&] { ran.push_back("time " + http.mJson["data"].dump()); });
  // Both wait at the same time, since no frame has run between the two calls.
  EXPECT_EQ(http.Pending(), 2u);
  ASSERT_TRUE(testing::settleRequests(game));
  // The answers may arrive in either order; sorting makes the comparison independent of it.
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran,
            (std::vector<std::string>{R"(rank {"myRank":{"index":1},"worldRank":[]})", "time {}"}));
}

TEST(HttpManagerAnswers, ARedirectIsNotFollowed) {
  TestHttpServer server;
  server.on("/leaderboard/getScoreRank", [](const httplib::Request&, httplib::Response& response) {
    // Status 307 asks the client to repeat the POST with its body, so following it would hand the
    // signed form to another address.
    response.set_redirect("/elsewhere", 307);
  });
  // The target would answer with a success, so a followed redirect would show up in the callback
  // as well as in the server's list.
  server.answer("/elsewhere", 200, kOk);
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  http.UseSettings(testing::testServiceSettings(server.base()));
  int called = 0;
  http.HttpSaveInfo(HttpEnum::GetAchTop, [&] { ++called; });
  ASSERT_TRUE(testing::settleRequests(game));
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(server.seen("/elsewhere").empty());
  EXPECT_TRUE(game.log().contains("协议错误", engine::LogLevel::Warning));
}

// The port is right but the server speaks no TLS, so the connection fails before a form is sent.
// The client must not fall back to plain http, which this server would have answered.
TEST(HttpManagerAnswers, AnHttpsAddressIsNotAnsweredByAPlainService) {
  TestHttpServer server;
  server.answer("/leaderboard/getScoreRank", 200, kOk);
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  http.UseSettings(
      testing::testServiceSettings("https://127.0.0.1:" + std::to_string(server.port()) + "/"));
  int called = 0;
  http.HttpSaveInfo(HttpEnum::GetAchTop, [&] { ++called; });
  ASSERT_TRUE(testing::settleRequests(game));
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(server.seen().empty());
  EXPECT_TRUE(game.log().contains("连接错误 GetAchTop", engine::LogLevel::Warning));
}

TEST(HttpManagerAnswers, AnHttpsServiceWhoseCertificateCannotBeVerifiedIsNotTrusted) {
  // A self-signed certificate for 127.0.0.1, made for this test.
  const std::filesystem::path folder = ::testing::TempDir() + "tl-https-test";
  std::filesystem::create_directories(folder);
  const std::string cert = (folder / "cert.pem").string();
  const std::string key = (folder / "key.pem").string();
  // The certificate names the very address that is called, which leaves its unknown issuer as the
  // reason to refuse it. -nodes leaves the key without a passphrase, and the quotes allow for
  // spaces in the folder's path.
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a certificate";
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  // Written on the server's thread and read only after join, so it needs no lock.
  int served = 0;
  tls.Post(".*", [&](const httplib::Request&, httplib::Response& response) {
    ++served;
    response.set_content(kOk, "application/json");
  });
  // Binding before the thread starts makes the port known in time for the settings.
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { tls.listen_after_bind(); });

  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  http.UseSettings(testing::testServiceSettings("https://127.0.0.1:" + std::to_string(port) + "/"));
  int called = 0;
  http.HttpSaveInfo(HttpEnum::GetAchTop, [&] { ++called; });
  // The result is kept and asserted only after the thread is joined: a failed ASSERT returns at
  // once, and destroying a thread that is still joinable ends the whole process.
  const bool settled = testing::settleRequests(game);
  tls.stop();
  thread.join();
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(settled);
  EXPECT_EQ(called, 0);
  // The handler did not run, so the form was held back and not merely its answer ignored.
  EXPECT_EQ(served, 0);
  EXPECT_TRUE(game.log().contains("连接错误 GetAchTop", engine::LogLevel::Warning));
}

TEST(HttpManagerAnswers, PlainHttpToAnotherHostIsRefusedWithoutSending) {
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  // An address reserved for documentation, chosen because it is not a loopback one; the refusal
  // comes before any connection.
  http.UseSettings(testing::testServiceSettings("http://192.0.2.10:8650/"));
  int called = 0;
  http.HttpSaveInfo(HttpEnum::GetAchTop, [&] { ++called; });
  // Nothing is pending right after the call, so the request was turned down at once and not queued
  // to fail later.
  EXPECT_EQ(http.Pending(), 0u);
  game.step(3);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(
      game.log().contains("HttpManager: GetAchTop not sent: plain http is sent only to a "
                          "loopback address",
                          engine::LogLevel::Warning));
}

TEST(HttpManagerAnswers, WithoutSettingsTheGameIsOfflineAndSendsNothing) {
  // The pack has no Config/Services.json and the data folder no services.json.
  GameDriver game(TL_PACK_RESOURCES);
  HttpManager& http = HttpManager::Ins();
  int called = 0;
  // UseSettings is left out on purpose here; the manager has to cope with the settings it finds by
  // itself.
  http.HttpSaveInfo(HttpEnum::GetAchTop, [&] { ++called; });
  EXPECT_EQ(http.Pending(), 0u);
  game.step(3);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(http.Settings().online());
  EXPECT_TRUE(game.log().contains("the game runs offline", engine::LogLevel::Warning));
  EXPECT_TRUE(
      game.log().contains("HttpManager (offline): GetAchTop not sent", engine::LogLevel::Info));
}

TEST(HttpManagerBeat, TheOnlineTimeBeatComesAfterThirtySecondsOfGameTimeOnly) {
  TestHttpServer server;
  server.answer("/analytics/online_time", 200, kOk);
  GameDriver game(TL_PACK_RESOURCES);  // its first frame took 0.02 s
  HttpManager::Ins().UseSettings(testing::testServiceSettings(server.base()));
  game.step(299, 0.1);  // 29.92 s
  // The 0 keeps the settling from adding game time, so the next step goes from 29.92 s to just
  // past the limit.
  ASSERT_TRUE(testing::settleRequests(game, 0));
  EXPECT_TRUE(server.seen("/analytics/online_time").empty());
  game.step(1, 0.1);  // 30.02 s
  ASSERT_TRUE(testing::settleRequests(game));
  const auto beats = server.seen("/analytics/online_time");
  ASSERT_EQ(beats.size(), 1u);
  // The length sent is the 30 seconds of the beat, not the 30.02 that had passed.
  EXPECT_EQ(beats[0].field("len"), "30");

  // Game time stands still at time scale 0: no beat however long the frames run.
  game.engine().setTimeScale(0);
  // 400 frames of 0.1 s are 40 seconds, longer than a beat, and the count must still be 1.
  game.step(400, 0.1);
  ASSERT_TRUE(testing::settleRequests(game));
  EXPECT_EQ(server.seen("/analytics/online_time").size(), 1u);
  game.engine().setTimeScale(1);
  // Another 300 times 0.1 s completes one further period, which makes two beats in all.
  game.step(300, 0.1);
  ASSERT_TRUE(testing::settleRequests(game));
  EXPECT_EQ(server.seen("/analytics/online_time").size(), 2u);
}

}  // namespace
}  // namespace tl
