// SDKManager: what the screens call for everything outside the game — start the advert service
// and the store login, play a rewarded advert, log in and out, open the store's community page.
// This desktop build has no advert service yet, so no advert is ever ready: an advert button
// shows the prompt "广告加载中" and its reward callback never runs.
#pragma once

#include <string_view>

#include "app/CallBack.h"
#include "services/TTLogin.h"

namespace tl {

class SDKManager {
 public:
  // The one instance, made on first use.
  static SDKManager& Ins();

  TTLogin Lg;  // the store login

  // The loading screen starts the services.
  void InitSDK();
  // Plays a rewarded advert named name (for the analytics) when one is ready, then callback
  // grants the reward; without one the prompt "广告加载中" shows for a second and nothing else
  // happens.
  void PlayerAdvertisement(CallBack<> callback, std::string_view name);
  void TTLoginGame(CallBack<> callback) { Lg.LoginGame(std::move(callback)); }
  void CheackLogin(CallBack<> callback) { Lg.CheackLogin(std::move(callback)); }
  void TTOutLoginGame() { Lg.OutLogin(); }
  void OpenTapClub() { Lg.OpenClub(); }
  void CloseTapClub() { Lg.CloseClub(); }
};

}  // namespace tl
