// AtSDK: the advert wrapper around the mediation service's automatically loading rewarded
// videos of one placement. It keeps the reward callback of the advert being shown, reports every
// advert step to the analytics (video hit points) and tells SDKManager when an advert is ready.
//
// Every end of a shown advert (the reward, an early close, a failed play) forgets the callback,
// so a late event of an old advert can never run a screen's reward; the mediation loads the next
// advert after each end and its loaded event makes an advert ready again.
#pragma once

#include <string>
#include <string_view>

#include "app/CallBack.h"

namespace tl {

// The events of a rewarded-video service, called on the main thread.
class AdEvents {
 public:
  virtual ~AdEvents() = default;
  virtual void onAdLoaded() = 0;
  virtual void onAdLoadFailed() = 0;
  virtual void onVideoStarted() = 0;
  virtual void onReward() = 0;
  virtual void onVideoEnded() = 0;
  virtual void onVideoPlayFailed() = 0;
  virtual void onAdClicked() = 0;
  virtual void onAdClosed() = 0;
};

// The advert-mediation service: initialised with the application id and key, a placement
// registered for automatic loading (it loads an advert, and the next one after each show, by
// itself) and shows of an advert of a placement.
class AdMediation {
 public:
  virtual ~AdMediation() = default;
  virtual void setDebugLog(bool on) = 0;
  virtual void init(std::string_view appId, std::string_view appKey) = 0;
  virtual void addAutoLoadPlacement(std::string_view placementId, AdEvents& events) = 0;
  virtual void show(std::string_view placementId) = 0;
};

class AtSDK : public AdEvents {
 public:
  static constexpr std::string_view APPID = "a5f0c1d2e3b4a6";
  static constexpr std::string_view APPKey = "0c5e8a1f3b7d2e9a4c6f8b1d3e5a7c9f";
  static constexpr std::string_view ADTxID = "b8650010010001";

  // The mediation in use (not owned); the desktop advert service until another is set.
  void setMediation(AdMediation* mediation) { mAD = mediation; }
  AdMediation* mediation() const { return mAD; }

  void Init();
  void AddAutoLoadAdPlacementID();
  void PlayAD(CallBack<> callback);
  void CloseCall() { mCall = {}; }
  // An advert is waiting to pay its reward.
  bool waiting() const { return static_cast<bool>(mCall); }

  void onAdLoaded() override;
  void onAdLoadFailed() override;
  void onVideoStarted() override;
  void onReward() override;
  void onVideoEnded() override;
  void onVideoPlayFailed() override;
  void onAdClicked() override;
  void onAdClosed() override;

 private:
  AdMediation* mAD = nullptr;
  CallBack<> mCall;
};

}  // namespace tl
