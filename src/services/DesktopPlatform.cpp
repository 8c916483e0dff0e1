/*
 * Plays the platform's part on a desktop: activity answers, adverts, a local store account and
 * compliance codes. Answers are mostly posted to the AndroidTools queue, so callers get them at a
 * later pump, as they would from the Java side. Environment settings choose the advert and
 * compliance outcomes and are read only in the reset methods. The store account lives in a file
 * and outlasts resetDesktopPlatform.
 */
#include "services/DesktopPlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "services/AndroidSDKManager.h"
#include "services/AndroidSDKStr.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

std::string settingText(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable gives null, which std::string must not be built from; unset and empty
  // therefore look the same to callers.
  return value ? std::string(value) : std::string();
}

// Random lowercase hex digits from the system's random source.
std::string randomHex(size_t count) {
  std::random_device source;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(count, '0');
  // The source's range is a power of two, so the remainder by 16 favours no digit.
  for (char& c : out) c = kDigits[source() % 16];
  return out;
}

void toManager(std::string_view method, std::string_view text) {
  AndroidTools::sendMessage(AndroidSDKManager::ObjectName, method, text);
}

void advertStatus(std::string_view head) {
  // Builds the object that OnGetMessage reads, such as
  // {"body":"","head":"load_rewarded_ads_success"}; only the head is evaluated there.
  toManager("OnGetMessage", nlohmann::json{{"head", head}, {"body", ""}}.dump());
}

}  // namespace

// ---- the activity ----

DesktopActivity& DesktopActivity::Ins() {
  static DesktopActivity activity;
  return activity;
}

void DesktopActivity::call(std::string_view method, const BoxList& args) {
  // Recorded before any answer is chosen, so methods without an answer appear in the list too.
  mCalls.push_back({"", std::string(method), args});
  namespace S = AndroidSDKStr;
  if (method == "requestAd") {
    // The id comes back in front of the command: "1065353216" is answered with
    // "1065353216@success", which msgProcess splits at the '@'. Without a text argument there is
    // no answer.
    if (!args.empty())
      if (const auto* id = std::get_if<std::string>(&args.front()))
        toManager("onMsgFromAndroid", *id + "@success");
  } else if (method == "initRewardedAd") {
    advertStatus(S::LOAD_REWARDED_ADS_SUCCESS);
  } else if (method == "showRewardedAds") {
    advertStatus(S::SHOW_REWARDED_ADS_SUCCESS);
    // Queued after the show's answer, so another rewarded advert counts as loaded again.
    advertStatus(S::LOAD_REWARDED_ADS_SUCCESS);
  } else if (method == "InitInterstitialAd") {
    advertStatus(S::LOAD_INTERSTITIAL_ADS_SUCCESS);
  } else if (method == "showInterstitialAds") {
    // No load message follows, and the show's answer clears the loaded flag, so the next
    // interstitial needs InitInterstitialAd first.
    advertStatus(S::SHOW_INTERSTITIAL_ADS_SUCCESS);
  } else if (method == "SendGetLocalLanguage") {
    toManager("GetLocalLanguage", "0");
  }
}

void DesktopActivity::callStatic(std::string_view javaClass, std::string_view method,
                                 const BoxList& args) {
  mCalls.push_back({std::string(javaClass), std::string(method), args});
}

// ---- the adverts ----

DesktopAdverts& DesktopAdverts::Ins() {
  static DesktopAdverts adverts;
  return adverts;
}

std::optional<DesktopAdverts::Mode> DesktopAdverts::modeNamed(std::string_view name) {
  if (name == "ready") return Mode::Ready;
  if (name == "unavailable") return Mode::Unavailable;
  if (name == "close") return Mode::Close;
  if (name == "fail") return Mode::Fail;
  return std::nullopt;
}

void DesktopAdverts::reset() {
  const std::string setting = settingText("TALELOOM_ADVERT");
  // An unknown setting leaves this default in place and only warns.
  mMode = Mode::Ready;
  if (!setting.empty()) {
    if (const auto mode = modeNamed(setting))
      mMode = *mode;
    else
      BaseDebug::printWarning(
          fmt::format("TALELOOM_ADVERT={} is none of ready, unavailable, close, fail", setting));
  }
  // After a reset, show does nothing until a listener is registered again.
  mEvents = nullptr;
  mPlaying = false;
}

void DesktopAdverts::init(std::string_view appId, std::string_view /*appKey*/) {
  if (mDebug) BaseDebug::println(fmt::format("DesktopAdverts: started for application {}", appId));
}

void DesktopAdverts::addAutoLoadPlacement(std::string_view /*placementId*/, AdEvents& events) {
  // There is a single listener; a later registration replaces it, whatever the placement.
  mEvents = &events;
  load();
}

void DesktopAdverts::load() {
  AndroidTools::post([this] {
    // Listener and mode are read when the action runs, not when it was posted, so a reset in
    // between silences the answer.
    if (!mEvents) return;
    if (mMode == Mode::Unavailable)
      mEvents->onAdLoadFailed();
    else
      mEvents->onAdLoaded();
  });
}

void DesktopAdverts::show(std::string_view /*placementId*/) {
  // One advert at a time: a show during another is ignored and reports nothing.
  if (!mEvents || mPlaying) return;
  if (mMode == Mode::Fail) {
    AndroidTools::post([this] {
      if (!mEvents) return;
      mEvents->onVideoPlayFailed();
      load();
    });
    return;
  }
  mPlaying = true;
  // Reported directly from within show, unlike the advert's end, so the caller sees it before show
  // returns.
  mEvents->onVideoStarted();
  // 0 means the advert plays to its end and pays the reward.
  const float closesAfter = mMode == Mode::Close ? CloseAfterSeconds : 0;
  if (mScreen) {
    mScreen(PlaySeconds, closesAfter);
    return;
  }
  // No screen to play on: the advert ends at the next frame as it would have ended on screen.
  AndroidTools::post([this, closesAfter] {
    if (closesAfter > 0)
      closedEarly();
    else
      watchedToEnd();
  });
}

void DesktopAdverts::watchedToEnd() {
  if (!mPlaying || !mEvents) return;
  // The reward must come before the close: AtSDK drops its callback in onAdClosed, so the reverse
  // order would pay nothing.
  mEvents->onReward();
  mEvents->onVideoEnded();
  end();
}

void DesktopAdverts::closedEarly() {
  // Ignores an end that arrives after the advert is already over or after a reset. No reward is
  // sent on this path.
  if (!mPlaying || !mEvents) return;
  end();
}

void DesktopAdverts::end() {
  // Cleared before the listener hears of the close, so it may start another show from there.
  // Callers have checked that mEvents is set.
  mPlaying = false;
  mEvents->onAdClosed();
  load();
}

// ---- the store account ----

DesktopStore& DesktopStore::Ins() {
  static DesktopStore store;
  return store;
}

std::filesystem::path DesktopStore::accountFile() {
  return engine::dataFolder() / "Platform" / "StoreAccount.json";
}

// A missing file, broken JSON, or a field that is absent or not text all count as no account, so
// login then asks for a new one.
std::optional<DesktopStore::Account> DesktopStore::stored() {
  std::ifstream in(accountFile(), std::ios::binary);
  if (!in) return std::nullopt;
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (!data.is_object()) return std::nullopt;
  Account account;
  for (auto [key, field] : {std::pair{"name", &account.mName},
                            {"openId", &account.mOpenId},
                            {"accessToken", &account.mAccessToken},
                            {"macKey", &account.mMacKey}}) {
    if (!data.contains(key) || !data[key].is_string()) return std::nullopt;
    *field = data[key].get<std::string>();
  }
  // The name and the MAC key may be empty; the open id and the access token may not.
  if (account.mOpenId.empty() || account.mAccessToken.empty()) return std::nullopt;
  return account;
}

bool DesktopStore::store(const Account& account) {
  const std::filesystem::path file = accountFile();
  std::error_code error;
  // A failure here needs no test of its own, since opening the file then fails and gives false.
  std::filesystem::create_directories(file.parent_path(), error);
  const std::string text = nlohmann::json{
      {"name", account.mName},
      {"openId", account.mOpenId},
      {"accessToken", account.mAccessToken},
      {"macKey",
       account.mMacKey}}.dump(1);
  // Made owner-only from the start: the token is never readable by others, not even briefly.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
  // open applies its mode only to a file it creates; the fchmod that follows narrows one that
  // already existed.
  if (fd < 0) return false;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  // A short write counts as failure too, so true means the whole text was handed over.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

void DesktopStore::init(std::string_view clientId, std::string_view /*clientToken*/,
                        std::string_view /*serverUrl*/) {
  BaseDebug::println(fmt::format("DesktopStore: local accounts for client {}", clientId));
}

void DesktopStore::initLogin(std::string_view /*clientId*/) {}

void DesktopStore::initClub(std::string_view /*clientId*/) {}

void DesktopStore::login(OnToken onToken, OnError onError) {
  // A stored account is used again without opening the dialog.
  if (const auto account = stored()) {
    const AccessToken token{account->mMacKey, account->mAccessToken};
    AndroidTools::post([onToken, token] { onToken(token); });
    return;
  }
  if (!mDialog) {
    AndroidTools::post([onError] { onError({80000, "没有登录界面"}); });
    return;
  }
  mDialog(
      [onToken, onError](const std::string& name) {
        // The open id is 28 characters long, "tl-" and 25 hex digits; the token has 32 digits and
        // the MAC key 40.
        Account account{name, "tl-" + randomHex(25), randomHex(32), randomHex(40)};
        // Saved before the token is handed out, so that currentToken and fetchProfile find the
        // same account afterwards.
        if (!store(account)) {
          AndroidTools::post([onError] { onError({80001, "账号无法保存"}); });
          return;
        }
        const AccessToken token{account.mMacKey, account.mAccessToken};
        AndroidTools::post([onToken, token] { onToken(token); });
      },
      [onError] {
        AndroidTools::post([onError] { onError({TTLogin::CancelCode, "玩家取消了登录"}); });
      });
}

void DesktopStore::currentToken(OnToken onToken, OnError onError) {
  // Read now, answered later: a logout before the next pump does not change this answer.
  const auto account = stored();
  AndroidTools::post([account, onToken, onError] {
    if (account)
      onToken({account->mMacKey, account->mAccessToken});
    else
      onError({80001, "没有已保存的登录"});
  });
}

void DesktopStore::fetchProfile(OnProfile onProfile, OnError onError) {
  const auto account = stored();
  AndroidTools::post([account, onProfile, onError] {
    if (account)
      onProfile({account->mName, account->mOpenId});
    else
      onError({80001, "没有已保存的登录"});
  });
}

void DesktopStore::logout() {
  std::error_code error;
  // With the error_code argument a failure is not thrown but gives false.
  const bool removed = std::filesystem::remove(accountFile(), error);
  BaseDebug::println(removed ? "DesktopStore: logged out; the local account is deleted"
                             : "DesktopStore: logged out; there was no local account");
}

void DesktopStore::openClub(bool landscape) {
  BaseDebug::println(fmt::format("DesktopStore: the community page would open now ({})",
                                 landscape ? "landscape" : "portrait"));
}

void DesktopStore::closeClub() {
  BaseDebug::println("DesktopStore: the community page would close now");
}

// ---- the compliance service ----

DesktopCompliance& DesktopCompliance::Ins() {
  static DesktopCompliance compliance;
  return compliance;
}

void DesktopCompliance::reset() {
  // Without a valid setting there is no code, and startup then gives no answer at all.
  mCode.reset();
  const std::string setting = settingText("TALELOOM_COMPLIANCE_CODE");
  if (setting.empty()) return;
  try {
    mCode = std::stoi(setting);
  } catch (const std::exception&) {
    BaseDebug::printWarning(fmt::format("TALELOOM_COMPLIANCE_CODE={} is not a number", setting));
  }
}

void DesktopCompliance::init(std::string_view /*gameId*/, bool /*useLogin*/,
                             bool /*showSwitchAccount*/, OnAnswer onAnswer) {
  mOnAnswer = std::move(onAnswer);
}

void DesktopCompliance::startup(std::string_view /*openId*/) {
  if (!mCode || !mOnAnswer) return;
  // The code is fixed at this point, but the handler is looked up when the action runs, so an init
  // in between receives the answer.
  const int code = *mCode;
  const std::string message = code == TTLogin::QuitCode ? "今日可玩时间已用完" : "认证已完成";
  AndroidTools::post([this, code, message] {
    if (mOnAnswer) mOnAnswer(code, message);
  });
}

void resetDesktopPlatform() {
  // Clears first, so actions posted for the previous game cannot run against the state reset
  // below.
  AndroidTools::clearQueue();
  AndroidTools::setActivity(nullptr);
  DesktopActivity::Ins().clear();
  DesktopAdverts::Ins().reset();
  DesktopCompliance::Ins().reset();
}

}  // namespace tl
