#include "services/SDKManager.h"

#include <fmt/format.h>

#include <utility>

#include "app/ActorMgr.h"
#include "app/Singleton.h"
#include "util/BaseDebug.h"

namespace tl {

SDKManager& SDKManager::Ins() {
  return Singleton<SDKManager>::Ins();
}

void SDKManager::InitSDK() {
  Lg.InitLogin();
}

void SDKManager::SetAdvertPlayer(AdvertPlayer* player) {
  mAdverts = player;
  cacheSuccess = false;
}

void SDKManager::PlayerAdvertisement(CallBack<> callback, std::string_view name) {
  if (!cacheSuccess || !mAdverts) {
    BaseDebug::println(fmt::format("SDKManager.PlayerAdvertisement {}: no advert is ready", name));
    ActorMgr::createPromptBox("广告加载中", false, 1);
    return;
  }
  BaseDebug::println(fmt::format("SDKManager.PlayerAdvertisement {}", name));
  cacheSuccess = false;
  mAdverts->PlayAD(std::move(callback));
}

}  // namespace tl
