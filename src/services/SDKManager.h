// SDKManager: what the screens call for everything outside the game — start the advert service
// and the store login, play a rewarded advert, log in and out, open the store's community page.
// An advert plays only when one is ready (cacheSuccess): the advert service behind it
// (AdvertPlayer) reports each loaded advert with AdvertisementCache. This desktop build installs
// no advert service, so no advert is ever ready: an advert button shows the prompt "广告加载中"
// and its reward callback never runs.
#pragma once

#include <string_view>

#include "app/CallBack.h"
#include "services/TTLogin.h"

namespace tl {

// The advert service: shows one advert and runs reward once when the viewer earned it, never
// when the advert was closed early or failed to play.
class AdvertPlayer {
 public:
  virtual ~AdvertPlayer() = default;
  virtual void PlayAD(CallBack<> reward) = 0;
};

class SDKManager {
 public:
  // The one instance, made on first use.
  static SDKManager& Ins();

  TTLogin Lg;                 // the store login
  bool cacheSuccess = false;  // an advert is loaded and not yet played

  // The loading screen starts the services.
  void InitSDK();
  // Plays a rewarded advert named name (for the analytics) when one is ready, then callback
  // grants the reward; without one the prompt "广告加载中" shows for a second and nothing else
  // happens.
  void PlayerAdvertisement(CallBack<> callback, std::string_view name);
  // The advert service reports a loaded advert: the next PlayerAdvertisement plays it.
  void AdvertisementCache() { cacheSuccess = true; }
  // The advert service adverts are played on; nullptr: none (no advert is ever ready).
  void SetAdvertPlayer(AdvertPlayer* player);
  void TTLoginGame(CallBack<> callback) { Lg.LoginGame(std::move(callback)); }
  void CheackLogin(CallBack<> callback) { Lg.CheackLogin(std::move(callback)); }
  void TTOutLoginGame() { Lg.OutLogin(); }
  void OpenTapClub() { Lg.OpenClub(); }
  void CloseTapClub() { Lg.CloseClub(); }

 private:
  AdvertPlayer* mAdverts = nullptr;
};

}  // namespace tl
