// HttpManager: the game's client of its web services (leaderboard, analytics hit points, player
// data). There is no network client yet: every request is logged with its kind and its fields
// and nothing is sent, so no answer arrives and no completion callback runs (as for a request
// that fails). It is the analytics port of the layers below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/AnalyticsPort.h"
#include "app/CallBack.h"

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
  std::string eventname;  // name of the next custom event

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
};

}  // namespace tl
