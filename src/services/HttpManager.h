// HttpManager: the game's client of its web services (leaderboard, analytics hit points, player
// data). Every request is a signed form POSTed through HttpClient; the answers are taken on the
// main thread when the frame driver polls (Update), and a request's callback runs only after a
// successful answer (HTTP 2xx, JSON with "errcode" 0 and a "data" object). Without usable service
// settings the game is offline: requests are logged and not sent. It is the analytics port of
// the layers below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/AnalyticsPort.h"
#include "app/CallBack.h"
#include "services/HttpClient.h"
#include "services/ServiceSettings.h"
#include "util/FormSign.h"

namespace tl {

// Request kinds; the value selects the form and the path.
enum class HttpEnum : int32_t {
  GetData = 0,
  Save = 1,
  GetTime = 2,
  LoginHitPoint = 3,
  GuideHitPoint = 4,
  VideoHitPoint = 5,
  EventHitPoint = 6,
  TimeHitPoint = 7,
  ChannelPlayerInfo = 8,
  GetRew = 9,
  LoginAchTop = 10,
  SetAchTop = 11,
  GetAchTop = 12,
};

// Kind of a tutorial-step hit point.
enum class Guidetype : int32_t { Into = 1, Over = 2 };

// Step of an advert that a video hit point reports.
enum class VidioType : int32_t { Show = 1, Get = 2, GetSucs = 3, PlayOver = 4 };

class HttpManager : public AnalyticsPort {
 public:
  // The one instance, made on first use.
  static HttpManager& Ins();

  std::string mUid;            // the player's leaderboard id, from the leaderboard login
  nlohmann::json mAchTopData;  // member "data" of the last ranking answer
  std::string MOpenId;         // the player's id for analytics, cloud time and gift codes
  std::string Adname = "0";    // "name" of the next video hit points
  VidioType AdType = VidioType::Show;
  std::string mRewID;  // gift code of the next redemption request
  std::string cid;     // tutorial step of the next guide hit point
  Guidetype nowGuidetype = Guidetype::Into;
  std::string eventname;     // name of the next custom event
  std::string mMacKey;       // the store login's MAC key, for the leaderboard login
  std::string mAccessToken;  // and its access token
  std::string code;          // token of the channel-player-information request
  std::string appid;         // analytics field "appid" (a setting)
  std::string Unitid;        // analytics field "unitId" (a setting)
  int32_t platform = 1;
  int32_t source = 1;
  int32_t node = 1;
  FormFields mDataList;                    // the fields of the last built form, "sign" last
  int64_t mCurSTimestamp = 0;              // timestamp of the last built form (Unix seconds)
  HttpEnum mHttpEnum = HttpEnum::GetData;  // kind of the last request sent
  float TimeCont = 30;        // seconds of game time left until the next online-time beat
  int32_t TimePointNum = 30;  // seconds each beat reports ("len")
  nlohmann::json mJson;       // the parsed body of the last successful answer

  // Sends one request of that kind; call would run after a successful answer.
  void HttpSaveInfo(HttpEnum kind, CallBack<> call = {});
  // Stores the store login's MAC key and access token and sends LoginAchTop with call.
  void SetUid(std::string_view macKey, std::string_view accessToken, CallBack<> call);
  // The analytics user id (MOpenId).
  void SetUid(std::string_view openId) { MOpenId = std::string(openId); }
  void HttpLoginHitPoint();
  void HttpSetAdName(std::string_view name) { Adname = std::string(name); }
  void HttpVideoHitPoint(VidioType type);
  void HttpTimeHitPoint();
  void GetHttpRew(std::string_view giftCode, CallBack<> call);
  // Tutorial step "1" to "6".
  void HttpGuideHitPoint(std::string_view stepId, Guidetype type);
  // A named custom event.
  void HttpEventHitPoint(std::string_view eventName);

  // The analytics port: a named event, and the achievement points' upload (SetAchTop).
  void EventHitPoint(std::string_view eventName) override { HttpEventHitPoint(eventName); }
  void UploadAchievementPoints() override { HttpSaveInfo(HttpEnum::SetAchTop); }

  // The member name of a kind ("SetAchTop"); "?" for a value outside the enumeration.
  static std::string_view kindName(HttpEnum kind);
  // Current Unix time in whole seconds, from the engine's wall clock.
  static int64_t GetTimesTamp();
  // Lowercase hexadecimal MD5 of the text's bytes (util's).
  static std::string MD5String(std::string_view text) { return tl::MD5String(text); }

  // Builds the kind's form into mDataList ("sign" last) and returns it; empty for GetData and
  // Save, which have no form.
  const FormFields& BuildForm(HttpEnum kind);
  // The address a kind is posted to (its service's base address and its path); empty for GetData
  // and Save.
  std::string UrlOf(HttpEnum kind);

  // The per-frame work: the online-time beat over the frame's game time (which stands still at
  // time scale 0), then the answers that have arrived.
  void Update(float gameDeltaTime);
  // Takes the answers that have arrived (part of Update).
  void Poll() { mClient.poll(); }
  // Waits up to timeoutMs for network activity (tests only; the game never waits).
  void WaitForNetwork(int timeoutMs) { mClient.wait(timeoutMs); }
  size_t Pending() const { return mClient.pending(); }
  // Drops the requests in flight without running their callbacks.
  void CancelRequests() { mClient.cancelAll(); }

  // The settings in use, read on first use (LoadServiceSettings).
  const ServiceSettings& Settings();
  // Uses these settings from now on (the start values they give are taken again).
  void UseSettings(ServiceSettings settings);
  // Back to the start: requests in flight are dropped without their callbacks, the state takes
  // its start values and the settings are read again on next use.
  void Reset();

 private:
  void Answered(HttpEnum kind, const CallBack<>& call, const HttpResult& result);

  HttpClient mClient;
  std::unique_ptr<ServiceSettings> mSettings;
};

}  // namespace tl
