/*
 * Carries a player from a store login into the game's own services. LoginGame and CheackLogin
 * differ in how they get the token, then both go through afterToken, which fetches the profile and
 * starts compliance, analytics and the leaderboard login. Each step continues in the callback of
 * the one before, so a token or profile error ends the chain with a log line and the caller's
 * callback doesn't run.
 */
#include "services/TTLogin.h"

#include <fmt/format.h>

#include <utility>

#include <nlohmann/json.hpp>

#include "data/GlobalData.h"
#include "engine/Engine.h"
#include "services/DesktopPlatform.h"
#include "services/HttpManager.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// A platform error that ends the interactive login, at whichever of its steps.
void logLoginError(const PlatformError& error) {
  BaseDebug::println(fmt::format("encounter exception:{} message:{}", error.mCode, error.mMessage));
  if (error.mCode == TTLogin::CancelCode) BaseDebug::println("登录取消");
}

}  // namespace

StorePlatform& TTLogin::platform() const {
  if (mPlatform) return *mPlatform;
  return DesktopStore::Ins();
}

ComplianceService& TTLogin::compliance() const {
  if (mCompliance) return *mCompliance;
  return DesktopCompliance::Ins();
}

void TTLogin::reset() {
  mPlatform = nullptr;
  mCompliance = nullptr;
  UserName.clear();
}

void TTLogin::InitLogin() {
  BaseDebug::println(
      "TTLogin.InitLogin: the store platform's base, compliance, login and community");
  TTInit();
  AniddInit();
  platform().initLogin(ClinetId);
  platform().initClub(ClinetId);
}

void TTLogin::TTInit() {
  platform().init(ClinetId, CToken, SUrl);
}

void TTLogin::AniddInit() {
  // onCompliance is static, so the service can keep it without holding a pointer to this object.
  compliance().init(ClinetId, true, false, &TTLogin::onCompliance);
}

void TTLogin::LoginGame(CallBack<> callback) {
  // The answer may come later: the caller's callback is captured by copy but this object by
  // pointer, so it must outlive the request.
  platform().login(
      [this, callback](const AccessToken& token) {
        BaseDebug::println("TTLogin.LoginGame: 登录成功");
        afterToken(token, callback, true);
      },
      logLoginError);
}

void TTLogin::CheackLogin(CallBack<> callback) {
  platform().currentToken(
      [this, callback](const AccessToken& token) {
        BaseDebug::println("已登录");
        afterToken(token, callback, false);
      },
      [](const PlatformError&) { BaseDebug::println("当前未登录"); });
}

void TTLogin::afterToken(const AccessToken& token, CallBack<> callback, bool interactive) {
  platform().fetchProfile(
      [this, token, callback, interactive](const Profile& profile) {
        UserName = profile.mName;
        GlobalData::Ins().mName = profile.mName;
        if (interactive) {
          const nlohmann::json shown = {{"name", profile.mName}, {"openid", profile.mOpenId}};
          BaseDebug::println("TapTap 登录成功 profile: " + shown.dump());
          BaseDebug::println("开始认证前");
        }
        compliance().startup(profile.mOpenId);
        if (interactive) BaseDebug::println("开始认证后");
        HttpManager& http = HttpManager::Ins();
        // The two SetUid calls differ: one argument sets the analytics id, three store the tokens
        // and send the leaderboard login. The id goes first, so it is in place before the hit
        // points that follow.
        http.SetUid(profile.mOpenId);
        http.SetUid(token.mMacKey, token.mAccessToken, [] { afterLeaderboardLogin(); });
        // The first login of a saved game enters the guide step here, before the caller ends
        // it (Over), so the two go out in that order.
        if (!GlobalData::Ins().FITL) http.HttpGuideHitPoint("1", Guidetype::Into);
        // Doesn't wait for the leaderboard's answer, so the player gets in even when that request
        // fails or the game is offline.
        callback();
      },
      [interactive](const PlatformError& error) {
        if (interactive)
          logLoginError(error);
        else
          BaseDebug::println("当前未登录");
      });
}

// Reached through the LoginAchTop callback, so after a successful answer; the SetAchTop upload
// thus follows the login that supplies mUid.
void TTLogin::afterLeaderboardLogin() {
  HttpManager& http = HttpManager::Ins();
  http.HttpLoginHitPoint();
  http.HttpSaveInfo(HttpEnum::SetAchTop);
}

void TTLogin::onCompliance(int code, const std::string& message) {
  BaseDebug::println(fmt::format("code: {} error Message: {}", code, message));
  // Other codes are just logged; 9002 ends the game.
  if (code != QuitCode) return;
  // The engine's own quit: the quit hooks run, so the quit save is written.
  if (engine::Engine* engine = engine::Engine::current()) engine->quit();
}

void TTLogin::OutLogin() {
  platform().logout();
}

void TTLogin::OpenClub() {
  BaseDebug::println("TTLogin.OpenClub: the store platform's community page, landscape");
  platform().openClub(true);
}

void TTLogin::CloseClub() {
  platform().closeClub();
}

}  // namespace tl
