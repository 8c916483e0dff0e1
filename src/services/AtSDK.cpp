/*
 * Registers one placement with the mediation and turns its events into hit points and the kept
 * reward callback. Init must come before PlayAD, since it picks the mediation and registers for
 * events.
 */
#include "services/AtSDK.h"

#include <utility>

#include "services/DesktopPlatform.h"
#include "services/HttpManager.h"
#include "services/SDKManager.h"
#include "util/BaseDebug.h"

namespace tl {

void AtSDK::Init() {
  if (!mAD) mAD = &DesktopAdverts::Ins();
  // Set before init so that the mediation can already log its start, as DesktopAdverts does.
  mAD->setDebugLog(true);
  mAD->init(APPID, APPKey);
  AddAutoLoadAdPlacementID();
}

void AtSDK::AddAutoLoadAdPlacementID() {
  if (mAD) mAD->addAutoLoadPlacement(ADTxID, *this);
}

void AtSDK::PlayAD(CallBack<> callback) {
  mCall = std::move(callback);
  if (mAD) mAD->show(ADTxID);
}

void AtSDK::onAdLoaded() {
  BaseDebug::println("加载成功");
  // Get counts every finished load attempt, GetSucs only the successful ones.
  HttpManager::Ins().HttpVideoHitPoint(VidioType::Get);
  HttpManager::Ins().HttpVideoHitPoint(VidioType::GetSucs);
  SDKManager::Ins().AdvertisementCache();
}

void AtSDK::onAdLoadFailed() {
  BaseDebug::println("加载失败");
  HttpManager::Ins().HttpVideoHitPoint(VidioType::Get);
}

void AtSDK::onVideoStarted() {
  BaseDebug::println("展示回调");
  HttpManager::Ins().HttpVideoHitPoint(VidioType::Show);
}

void AtSDK::onReward() {
  BaseDebug::println("奖励回调");
  HttpManager::Ins().HttpVideoHitPoint(VidioType::PlayOver);
  // Taken out before it runs, so a repeated reward event cannot pay twice.
  CallBack<> call = std::move(mCall);
  mCall = {};
  call();
}

void AtSDK::onVideoEnded() {
  BaseDebug::println("播放结束");
}

void AtSDK::onVideoPlayFailed() {
  BaseDebug::println("播放失败");
  CloseCall();
}

void AtSDK::onAdClicked() {
  BaseDebug::println("点击广告");
}

void AtSDK::onAdClosed() {
  BaseDebug::println("关闭广告");
  CloseCall();
}

}  // namespace tl
