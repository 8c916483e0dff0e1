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

class HttpManager : public AnalyticsPort {
 public:
  // The one instance, made on first use.
  static HttpManager& Ins();

  std::string mUid;            // the player's leaderboard id, from the leaderboard login
  nlohmann::json mAchTopData;  // member "data" of the last ranking answer
  std::string cid;             // tutorial step of the next guide hit point
  Guidetype nowGuidetype = Guidetype::Into;
  std::string eventname;  // name of the next custom event

  // Sends one request of that kind; call would run after a successful answer.
  void HttpSaveInfo(HttpEnum kind, CallBack<> call = {});
  void HttpLoginHitPoint();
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
