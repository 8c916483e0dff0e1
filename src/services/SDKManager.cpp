#include "services/SDKManager.h"

#include <fmt/format.h>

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

void SDKManager::PlayerAdvertisement(CallBack<> /*callback*/, std::string_view name) {
  BaseDebug::println(fmt::format("SDKManager.PlayerAdvertisement {}: no advert is ready", name));
  ActorMgr::createPromptBox("广告加载中", false, 1);
}

}  // namespace tl
