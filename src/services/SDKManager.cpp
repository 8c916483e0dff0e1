/*
 * Guards the adverts behind one flag: a loaded advert raises cacheSuccess, a play request spends
 * it, and changing the advert service drops it. InitSDK starts the advert wrapper before the store
 * login.
 */
#include "services/SDKManager.h"

#include <fmt/format.h>

#include <utility>

#include "app/ActorMgr.h"
#include "app/AppMgr.h"
#include "app/Singleton.h"
#include "app/TimerFactory.h"
#include "services/HttpManager.h"
#include "util/BaseDebug.h"

namespace tl {

SDKManager& SDKManager::Ins() {
  return Singleton<SDKManager>::Ins();
}

void SDKManager::InitSDK() {
  mAtSDK.Init();
  // Without an AppMgr the delayed load is simply left out.
  if (AppMgr::Ins())
    TimerFactory::createDelayOnAppMgr(
        false, "LoadAdvertisement", true, 2, [](const BoxList&) { Ins().LoadAdvertisement(); },
        int32_t{0});
  Lg.InitLogin();
}

void SDKManager::SetAdMediation(AdMediation* mediation) {
  mAtSDK.CloseCall();
  mAtSDK.setMediation(mediation);
  cacheSuccess = false;
}

void SDKManager::reset() {
  SetAdMediation(nullptr);
  Lg.reset();
}

void SDKManager::PlayerAdvertisement(CallBack<> callback, std::string_view name) {
  if (!cacheSuccess) {
    BaseDebug::println(fmt::format("SDKManager.PlayerAdvertisement {}: no advert is ready", name));
    ActorMgr::createPromptBox("广告加载中", false, 1);
    return;
  }
  BaseDebug::println(fmt::format("SDKManager.PlayerAdvertisement {}", name));
  HttpManager::Ins().HttpSetAdName(name);
  // Cleared before PlayAD, so an advert reported as loaded while that call runs keeps the flag it
  // raises.
  cacheSuccess = false;
  mAtSDK.PlayAD(std::move(callback));
}

}  // namespace tl
