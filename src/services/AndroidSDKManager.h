// AndroidSDKManager: the bridge to the hosting activity's own Java methods (adverts, banner,
// feedback, language, event log) and the receiver of the text messages the Java side sends back.
// It is a component of the scene object "AndroidSDKManager", which the messages are addressed
// to; each frame it delivers the messages that arrived since the last one (AndroidTools).
//
// While the Java side reports an advert loading ("pushstate@AdLoading") game time stands still,
// until the advert ends (its request is answered, "DisplayAdExit", or the rewarded advert's show
// reports back) and never longer than MaxAdLoadingSeconds of real time.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/CallBack.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace tl {

enum class SDKPlatformEnum : int { Android = 0, IOS = 1 };

class AndroidSDKManager : public engine::Component {
 public:
  static constexpr std::string_view ObjectName = "AndroidSDKManager";
  static constexpr double MaxAdLoadingSeconds = 60;
  static constexpr std::string_view LOG_EVENT_AD_IMPRESSION = "AdImpression";
  static inline std::string ADMOB_REWARD_ID = "tl-pub-0000000000000000/865001001";

  // The one instance, or null before one started.
  static AndroidSDKManager* Ins();
  // Uses the component on node, or adds one; activates the node and sets the platform to
  // Android.
  static AndroidSDKManager& CreateInstance(engine::Node& node);

  SDKPlatformEnum _platform = SDKPlatformEnum::Android;
  std::set<std::string> m_hsList;
  std::map<std::string, std::function<void()>> m_succesList;
  std::map<std::string, std::function<void()>> m_failList;
  std::map<std::string, std::function<void()>> m_eventList;
  bool mLoadRewardAdOk = false;
  bool mLoadInterstitialAdOk = false;
  CallBack<> mShowRewardAdOkCallBack;
  CallBack<> mShowRewardAdFailedCallBack;
  CallBack<> mShowInterstitialAdOkCallBack;
  CallBack<> mShowInterstitialAdFailedCallBack;
  bool mHadAd = true;
  std::function<void(int)> eventLanguage;

  // Calls into the activity.
  void RequestAd(std::string_view place, std::function<void()> onSuccess,
                 std::function<void()> onFail);
  void InitBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void DesBannerAd();
  void InitRewardAd();
  void InitInterstitialAd();
  void LaunchCustomerFeedback();
  void SendGetLocalLanguage(std::function<void(int)> receiver);
  void showReward(CallBack<> onOk, CallBack<> onFailed);
  void showInterstitialAds(CallBack<> onOk, CallBack<> onFailed);
  void logAdEvent(std::string_view type, std::string_view content);
  void InitPlatform();
  bool IsHasAd();
  bool GetHadAD() const;
  void loadInterstitialAds() { mLoadInterstitialAdOk = false; }
  void loadRewawrd() {}
  void ShowRating() {}
  void EventStat() {}

  // Messages from the Java side.
  void onMsgFromAndroid(std::string_view text) { msgProcess(text); }
  void onMsgFromIOS(std::string_view text) { msgProcess(text); }
  void OnGetMessage(std::string_view json);
  void GetLocalLanguage(std::string_view text);
  void onAdClose(std::string_view) {}
  void onAdLoad(std::string_view) {}
  void OnAdClick(std::string_view) {}
  void msgProcess(std::string_view text);
  // Hands one message to its method by name; false when there is no such method.
  bool receive(std::string_view method, std::string_view text);

  // Game time stands still for a loading advert.
  bool adLoadingPause() const { return mAdLoadingSince >= 0; }

 protected:
  void onStart() override;
  void update() override;
  void onDestroy() override;

 private:
  // Calls the activity's method unless the platform is not Android; a thrown error is logged and
  // the call has no effect. False when nothing was called.
  bool guardedCall(std::string_view method, const BoxList& args = {});
  void setTimeScale(float scale);
  void endAdLoading();

  double mAdLoadingSince = -1;  // real time the advert loading began; -1: none
};

}  // namespace tl
