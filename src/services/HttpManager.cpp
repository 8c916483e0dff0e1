#include "services/HttpManager.h"

#include <array>

#include <fmt/format.h>

#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

constexpr int32_t kAchievementPointsParam = 1001000;

// The request fields that tell one request from another, as the form would carry them.
std::string fieldsOf(const HttpManager& http, HttpEnum kind) {
  switch (kind) {
    case HttpEnum::GuideHitPoint:
      return fmt::format(" cid={} type={}", http.cid, static_cast<int>(http.nowGuidetype));
    case HttpEnum::EventHitPoint:
      return " event=" + http.eventname;
    case HttpEnum::SetAchTop:
      return fmt::format(" score={}", GlobalData::Ins().GetExParamI(kAchievementPointsParam));
    default:
      return {};
  }
}

}  // namespace

HttpManager& HttpManager::Ins() {
  return Singleton<HttpManager>::Ins();
}

std::string_view HttpManager::kindName(HttpEnum kind) {
  static constexpr std::array<std::string_view, 13> names = {
      "GetData",       "Save",          "GetTime",      "LoginHitPoint",     "GuideHitPoint",
      "VideoHitPoint", "EventHitPoint", "TimeHitPoint", "ChannelPlayerInfo", "GetRew",
      "LoginAchTop",   "SetAchTop",     "GetAchTop"};
  const auto index = static_cast<size_t>(kind);
  return index < names.size() ? names[index] : "?";
}

void HttpManager::HttpSaveInfo(HttpEnum kind, CallBack<> call) {
  (void)call;  // no answer comes without a network, so the callback never runs
  BaseDebug::println("HttpManager (offline): " + std::string(kindName(kind)) +
                     fieldsOf(*this, kind) + " not sent");
}

void HttpManager::HttpLoginHitPoint() {
  HttpSaveInfo(HttpEnum::LoginHitPoint);
}

void HttpManager::SetUid(std::string_view macKey, std::string_view accessToken, CallBack<> call) {
  (void)macKey;
  (void)accessToken;
  HttpSaveInfo(HttpEnum::LoginAchTop, std::move(call));
}

void HttpManager::HttpVideoHitPoint(VidioType type) {
  AdType = type;
  HttpSaveInfo(HttpEnum::VideoHitPoint);
}

void HttpManager::HttpTimeHitPoint() {
  HttpSaveInfo(HttpEnum::TimeHitPoint);
}

void HttpManager::GetHttpRew(std::string_view giftCode, CallBack<> call) {
  mRewID = std::string(giftCode);
  HttpSaveInfo(HttpEnum::GetRew, std::move(call));
}

void HttpManager::HttpGuideHitPoint(std::string_view stepId, Guidetype type) {
  cid = std::string(stepId);
  nowGuidetype = type;
  HttpSaveInfo(HttpEnum::GuideHitPoint);
}

void HttpManager::HttpEventHitPoint(std::string_view eventName) {
  eventname = std::string(eventName);
  BaseDebug::printWarning("打点事件名称：" + eventname);
  HttpSaveInfo(HttpEnum::EventHitPoint);
}

}  // namespace tl
