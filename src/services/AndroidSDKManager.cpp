/*
 * Turns game requests into calls by method name on the activity, and turns the text messages that
 * come back into flags, kept callbacks and pauses of game time. Requests leave mainly through
 * guardedCall; answers arrive in update, which pumps the queue and lets receive pick the handler.
 * Advert requests are matched to answers by an id kept in m_hsList and its two callback maps,
 * while shows keep one pair of callbacks per advert kind. A show needs its loaded flag, which an
 * earlier load message must have set. The component must have started before Ins finds it or
 * messages are delivered.
 */
#include "services/AndroidSDKManager.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/ActorMgr.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "services/AndroidSDKStr.h"
#include "services/AndroidTools.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// Set by onStart, not by CreateInstance, so Ins can still be null just after the component was
// added. Not owned.
AndroidSDKManager* gInstance = nullptr;

// Changes ASCII letters only, so "AdLoading" becomes "adloading" while bytes of UTF-8 text outside
// ASCII stay as they are.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void prompt(std::string_view text, float seconds) {
  ActorMgr::createPromptBox(text, false, seconds);
}

// Runs a kept callback once: it is taken out before it runs, so a repeated answer finds none.
void runOnce(CallBack<>& kept) {
  CallBack<> call = std::move(kept);
  // Emptied explicitly, so the slot is clear whatever the move left in it, and before the call, so
  // a callback may store a new one there.
  kept = {};
  call();
}

}  // namespace

AndroidSDKManager* AndroidSDKManager::Ins() {
  return gInstance;
}

AndroidSDKManager& AndroidSDKManager::CreateInstance(engine::Node& node) {
  AndroidSDKManager* manager = node.getComponent<AndroidSDKManager>();
  if (!manager) manager = &node.addComponent<AndroidSDKManager>();
  node.setActive(true);
  manager->_platform = SDKPlatformEnum::Android;
  return *manager;
}

void AndroidSDKManager::onStart() {
  gInstance = this;
  _platform = SDKPlatformEnum::Android;
  mLoadInterstitialAdOk = false;
}

void AndroidSDKManager::onDestroy() {
  // A later instance may have taken over in onStart; destroying the older one must not clear the
  // newer one's pointer.
  if (gInstance == this) gInstance = nullptr;
}

void AndroidSDKManager::update() {
  // Only the current instance pumps, since a pumped message leaves the queue for good. Messages
  // for another target are dropped here.
  if (gInstance != this) return;
  AndroidTools::pump([this](const AndroidTools::Message& message) {
    if (message.mTarget != ObjectName) return;
    if (!receive(message.mMethod, message.mText))
      BaseDebug::printWarning(fmt::format("AndroidSDKManager: no method {}", message.mMethod));
  });
  // Measured in real time because the pause sets the game's time scale to 0. A pause begun at 12.0
  // s is ended by the first update at or after 72.0 s.
  if (adLoadingPause() &&
      engine().time().realtimeSinceStartup() - mAdLoadingSince >= MaxAdLoadingSeconds) {
    BaseDebug::printWarning("AndroidSDKManager: the advert did not end in time; the game goes on");
    endAdLoading();
  }
}

// Names are compared exactly, including case. Handlers with an empty body still count as known, so
// they cause no warning in update.
bool AndroidSDKManager::receive(std::string_view method, std::string_view text) {
  if (method == "onMsgFromAndroid") {
    onMsgFromAndroid(text);
  } else if (method == "onMsgFromIOS") {
    onMsgFromIOS(text);
  } else if (method == "OnGetMessage") {
    OnGetMessage(text);
  } else if (method == "GetLocalLanguage") {
    GetLocalLanguage(text);
  } else if (method == "onAdClose") {
    onAdClose(text);
  } else if (method == "onAdLoad") {
    onAdLoad(text);
  } else if (method == "OnAdClick") {
    OnAdClick(text);
  } else {
    return false;
  }
  return true;
}

bool AndroidSDKManager::guardedCall(std::string_view method, const BoxList& args) {
  if (_platform != SDKPlatformEnum::Android) return false;
  try {
    AndroidTools::call(method, args);
    // True means only that the call returned; the outcome of the request comes later as a message.
    return true;
  } catch (const std::exception& e) {
    BaseDebug::printError(fmt::format("AndroidSDKManager.{}: {}", method, e.what()));
  }
  return false;
}

void AndroidSDKManager::setTimeScale(float scale) {
  if (engine::Engine* e = engine::Engine::current()) e->setTimeScale(scale);
}

// Also runs when no pause is active, for instance after each answered request. The scale becomes
// 1, not the value it had before the pause.
void AndroidSDKManager::endAdLoading() {
  mAdLoadingSince = -1;
  setTimeScale(1);
}

void AndroidSDKManager::RequestAd(std::string_view /*place*/, std::function<void()> onSuccess,
                                  std::function<void()> onFail) {
  float now = 0;
  if (engine::Engine* e = engine::Engine::current())
    now = static_cast<float>(e->time().realtimeSinceStartup());
  // The id is the bit pattern of the float time written in decimal: 1.0 s is 0x3F800000, giving
  // "1065353216". Being digits only, it cannot contain the '@' or '|' that msgProcess splits at,
  // nor equal "init" or "pushstate".
  const std::string id = std::to_string(std::bit_cast<uint32_t>(now));
  if (!m_hsList.contains(id)) {
    m_hsList.insert(id);
    m_succesList[id] = std::move(onSuccess);
    m_failList[id] = std::move(onFail);
  }
  BaseDebug::printWarning("* SDK.RequestAd > id = " + id);
  guardedCall("requestAd", {id});
}

void AndroidSDKManager::InitBannerAd() {
  guardedCall("initBannerAd");
}

void AndroidSDKManager::ShowBannerAd() {
  guardedCall("ShowBannerAd", {std::string("ShowBannerAd")});
}

void AndroidSDKManager::HideBannerAd() {
  guardedCall("HideBannerAd");
}

void AndroidSDKManager::DesBannerAd() {
  guardedCall("DesBannerAd");
}

void AndroidSDKManager::InitRewardAd() {
  guardedCall("initRewardedAd");
}

void AndroidSDKManager::InitInterstitialAd() {
  guardedCall("InitInterstitialAd");
}

void AndroidSDKManager::LaunchCustomerFeedback() {
  guardedCall("LaunchCustomerFeedback");
}

void AndroidSDKManager::SendGetLocalLanguage(std::function<void(int)> receiver) {
  BaseDebug::println("发送获取本地语言");
  // Stored before the call and kept after an answer, so each later valid language message runs it
  // again until another receiver replaces it.
  eventLanguage = std::move(receiver);
  AndroidTools::call("SendGetLocalLanguage");
}

void AndroidSDKManager::showReward(CallBack<> onOk, CallBack<> onFailed) {
  // Without a loaded advert only the prompt appears: neither callback runs, and those of an
  // earlier show stay untouched.
  if (!mLoadRewardAdOk) {
    prompt("LoadRewardAdFailed", 0.5f);
    return;
  }
  mShowRewardAdOkCallBack = std::move(onOk);
  mShowRewardAdFailedCallBack = std::move(onFailed);
  guardedCall("showRewardedAds", {int32_t{0}});
}

void AndroidSDKManager::showInterstitialAds(CallBack<> onOk, CallBack<> onFailed) {
  if (!mLoadInterstitialAdOk) {
    prompt("LoadInterstitialAdFailed", 0.5f);
    mLoadInterstitialAdOk = false;
    return;
  }
  // Kept until OnGetMessage reports the show's outcome, which runs one of the two and drops the
  // other.
  mShowInterstitialAdOkCallBack = std::move(onOk);
  mShowInterstitialAdFailedCallBack = std::move(onFailed);
  guardedCall("showInterstitialAds");
}

void AndroidSDKManager::logAdEvent(std::string_view /*type*/, std::string_view content) {
  guardedCall("fbLogEvent", {std::string(LOG_EVENT_AD_IMPRESSION), std::string(content)});
}

void AndroidSDKManager::InitPlatform() {
  BaseDebug::println("初始化InitRewardAd！");
  InitRewardAd();
}

bool AndroidSDKManager::IsHasAd() {
  const bool has = GetHadAD();
  if (!has) BaseDebug::println("IsHasAd,111111");
  return has;
}

bool AndroidSDKManager::GetHadAD() const {
  return _platform == SDKPlatformEnum::Android && mHadAd;
}

void AndroidSDKManager::GetLocalLanguage(std::string_view text) {
  BaseDebug::println(fmt::format("获取本地语言{}", text));
  int language = 0;
  try {
    // std::stoi reads leading digits, so "12x" gives 12. Text without a number, or one out of
    // int's range, throws, and the receiver is not called.
    language = std::stoi(std::string(text));
  } catch (const std::exception&) {
    BaseDebug::printError(
        fmt::format("AndroidSDKManager.GetLocalLanguage: not a number: {}", text));
    return;
  }
  if (eventLanguage) eventLanguage(language);
}

// Text has the form key@command, with anything after a second '@' or a '|' ignored:
// "1065353216@success|x@y" gives key "1065353216" and command "success". Text without '@' is
// ignored, as is the key "init" in any case.
void AndroidSDKManager::msgProcess(std::string_view text) {
  const size_t at = text.find('@');
  if (at == std::string_view::npos) return;
  const std::string key(text.substr(0, at));
  std::string_view rest = text.substr(at + 1);
  if (const size_t next = rest.find('@'); next != std::string_view::npos)
    rest = rest.substr(0, next);
  if (lower(key) == "init") return;
  std::string command(rest);
  if (const size_t bar = command.find('|'); bar != std::string::npos) command.resize(bar);
  BaseDebug::printWarning("!!* SDK.onMsgFromSDK : key = " + key + ", cmd = " + command);

  if (m_hsList.contains(key)) {
    // Both callbacks are moved out and the id is forgotten before either runs, so a repeated
    // answer finds nothing and a callback may change the maps by making a new request.
    std::function<void()> success = std::move(m_succesList[key]);
    std::function<void()> fail = std::move(m_failList[key]);
    m_hsList.erase(key);
    m_succesList.erase(key);
    m_failList.erase(key);
    const std::string cmd = lower(command);
    if (cmd == "true" || cmd == "1" || cmd == "success") {
      BaseDebug::printWarning("* SDK.onMsgFromSDK do sucess()");
      if (success)
        success();
      else
        BaseDebug::printError("*** SDK.onMsgFromSDK no sucess Action to do");
    } else if (cmd == "false" || cmd == "0" || cmd == "fail") {
      BaseDebug::printWarning("* SDK.onMsgFromSDK do fail()");
      if (fail)
        fail();
      else
        BaseDebug::printError("*** SDK.onMsgFromSDK no fail Action to do");
    } else {
      // An unknown command runs neither callback, yet the request is used up and the pause below
      // still ends.
      BaseDebug::printWarning("* AndroidSDKManager.onMsgFromIOS" + std::string(text));
    }
    endAdLoading();
  }

  if (lower(key) == "pushstate") {
    const std::string cmd = lower(command);
    if (cmd == "adloading") {
      double now = 0;
      // A repeated "adloading" restarts the time limit. Without an engine the start is 0, which
      // still counts as a pause because only negative values mean none.
      if (engine::Engine* e = engine::Engine::current()) now = e->time().realtimeSinceStartup();
      mAdLoadingSince = now;
      setTimeScale(0);
    } else if (cmd == "displayadstart") {
      // The event key is matched in this exact case, although the command itself was lowered
      // first. The pause goes on until an end is reported.
      if (auto found = m_eventList.find("DisplayAdStart");
          found != m_eventList.end() && found->second)
        found->second();
    } else if (cmd == "displayadexit") {
      endAdLoading();
    }
  }
}

void AndroidSDKManager::OnGetMessage(std::string_view json) {
  // Parsing with exceptions off turns broken JSON into a discarded value, which is no object; head
  // then stays empty and the text is only logged.
  const nlohmann::json message = nlohmann::json::parse(json, nullptr, false);
  std::string head;
  if (message.is_object() && message.contains("head") && message["head"].is_string())
    head = message["head"].get<std::string>();
  namespace S = AndroidSDKStr;
  if (head == S::LOAD_REWARDED_ADS_SUCCESS) {
    mLoadRewardAdOk = true;
  } else if (head == S::LOAD_REWARDED_ADS_FAILED) {
    mLoadRewardAdOk = false;
  } else if (head == S::LOAD_INTERSTITIAL_ADS_SUCCESS) {
    mLoadInterstitialAdOk = true;
  } else if (head == S::LOAD_INTERSTITIAL_ADS_FAILED) {
    mLoadInterstitialAdOk = false;
  } else if (head == S::SHOW_REWARDED_ADS_SUCCESS) {
    // Both callbacks belong to one show: the first answer ends it.
    mShowRewardAdFailedCallBack = {};
    runOnce(mShowRewardAdOkCallBack);
    endAdLoading();
    logAdEvent(LOG_EVENT_AD_IMPRESSION, "激励广告成功展示！ ID:" + ADMOB_REWARD_ID);
  } else if (head == S::SHOW_REWARDED_ADS_FAILED) {
    prompt("ShowRewardAdFailed", 0.5f);
    // The other outcome's callback is dropped before this one runs, so a show started from the
    // callback keeps the pair it has just stored.
    mShowRewardAdOkCallBack = {};
    runOnce(mShowRewardAdFailedCallBack);
    endAdLoading();
  } else if (head == S::SHOW_INTERSTITIAL_ADS_SUCCESS) {
    mShowInterstitialAdFailedCallBack = {};
    runOnce(mShowInterstitialAdOkCallBack);
    logAdEvent(LOG_EVENT_AD_IMPRESSION, "插页广告成功展示！ ID:" + ADMOB_REWARD_ID);
    mLoadInterstitialAdOk = false;
  } else if (head == S::SHOW_INTERSTITIAL_ADS_FAILED) {
    prompt("ShowInterstitialAdFailed", 0.5f);
    mLoadInterstitialAdOk = false;
    mShowInterstitialAdOkCallBack = {};
    runOnce(mShowInterstitialAdFailedCallBack);
  } else {
    BaseDebug::println(fmt::format("AndroidSDKManager.OnGetMessage: {}", json));
  }
}

}  // namespace tl
