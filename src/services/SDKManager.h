// SDKManager: what the screens call for everything outside the game — start the advert service
// and the store login, play a rewarded advert, log in and out, open the store's community page.
// It owns the advert wrapper (AtSDK) and holds the store login (TTLogin). An advert plays only
// when one is ready (cacheSuccess), which the advert wrapper reports with AdvertisementCache.
// On a desktop the advert service and the store platform are the stand-ins of
// DesktopPlatform.h; tests install their own.
#pragma once

#include <string_view>

#include "app/CallBack.h"
#include "services/AtSDK.h"
#include "services/TTLogin.h"

namespace tl {

class SDKManager {
 public:
  // The one instance, made on first use.
  static SDKManager& Ins();

  AtSDK mAtSDK;               // the advert wrapper
  TTLogin Lg;                 // the store login
  bool cacheSuccess = false;  // an advert is loaded and not yet played

  // The loading screen starts the services: the advert wrapper, LoadAdvertisement 2 seconds
  // later, the store login.
  void InitSDK();
  // Does nothing: the advert service loads by itself.
  void LoadAdvertisement() {}
  // Plays a rewarded advert named name (for the analytics) when one is ready, then callback
  // grants the reward; without one the prompt "广告加载中" shows for a second and nothing else
  // happens.
  void PlayerAdvertisement(CallBack<> callback, std::string_view name);
  // The advert service reports a loaded advert: the next PlayerAdvertisement plays it.
  void AdvertisementCache() { cacheSuccess = true; }
  // The advert service adverts are played on (not owned; nullptr: the desktop one). No advert
  // is ready until the new service reports one.
  void SetAdMediation(AdMediation* mediation);
  void TTLoginGame(CallBack<> callback) { Lg.LoginGame(std::move(callback)); }
  void CheackLogin(CallBack<> callback) { Lg.CheackLogin(std::move(callback)); }
  void TTOutLoginGame() { Lg.OutLogin(); }
  void OpenTapClub() { Lg.OpenClub(); }
  void CloseTapClub() { Lg.CloseClub(); }

  // Back to the start: no advert ready or waiting, the desktop stand-ins in place.
  void reset();
};

}  // namespace tl
