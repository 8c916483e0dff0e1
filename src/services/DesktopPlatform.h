// The desktop's stand-ins for what lies outside the game on a phone: the hosting activity, the
// advert-mediation service, the store platform's login and community page, and its play-time
// compliance service. Each answers the way the real one would, later on the main thread (queued
// through AndroidTools and delivered at the next frame), never inside the call.
//
// Settings (environment, read at start-up):
//   TALELOOM_ADVERT           ready (default): an advert loads, plays a few seconds on screen
//                             and pays its reward at the end; unavailable: none ever loads;
//                             close: an advert closes itself early, without reward; fail: an
//                             advert loads but fails to play.
//   TALELOOM_COMPLIANCE_CODE  the code the compliance service answers after each login; unset:
//                             no answer (the player is accepted). 9002 ends the game.
// The windows of the advert and of the login dialog live above this layer; they install
// themselves with setScreen and setDialog at start-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/AndroidTools.h"
#include "services/AtSDK.h"
#include "services/TTLogin.h"

namespace tl {

// Records every call and posts back the messages the Java side would send.
class DesktopActivity : public JavaActivity {
 public:
  static DesktopActivity& Ins();

  void call(std::string_view method, const BoxList& args) override;
  void callStatic(std::string_view javaClass, std::string_view method,
                  const BoxList& args) override;
  // Every call so far, oldest first.
  const std::vector<JavaCall>& calls() const { return mCalls; }
  void clear() { mCalls.clear(); }

 private:
  std::vector<JavaCall> mCalls;
};

class DesktopAdverts : public AdMediation {
 public:
  enum class Mode { Ready, Unavailable, Close, Fail };
  static constexpr float PlaySeconds = 5;
  static constexpr float CloseAfterSeconds = 1;

  static DesktopAdverts& Ins();
  // The mode a setting names ("ready", "unavailable", "close", "fail"); none for another text.
  static std::optional<Mode> modeNamed(std::string_view name);

  Mode mMode = Mode::Ready;

  // The screen an advert plays on: given how long it plays and how long before it closes itself
  // early (0: never). It calls watchedToEnd or closedEarly once.
  using Screen = std::function<void(float seconds, float closesAfter)>;
  static void setScreen(Screen screen) { mScreen = std::move(screen); }

  void setDebugLog(bool on) override { mDebug = on; }
  void init(std::string_view appId, std::string_view appKey) override;
  void addAutoLoadPlacement(std::string_view placementId, AdEvents& events) override;
  void show(std::string_view placementId) override;

  // The advert on screen ends: played to its end (reward), or closed before it.
  void watchedToEnd();
  void closedEarly();
  bool playing() const { return mPlaying; }

  // Back to the setting's mode, nothing loaded or playing.
  void reset();

 private:
  void load();
  void end();

  static inline Screen mScreen;
  AdEvents* mEvents = nullptr;
  bool mDebug = false;
  bool mPlaying = false;
};

// The local store account: made by the login dialog on the first login and kept in the data
// folder (owner-only), found again by the silent check, deleted by the log out. Its secrets are
// never logged.
class DesktopStore : public StorePlatform {
 public:
  static DesktopStore& Ins();
  // The account file in the data folder.
  static std::filesystem::path accountFile();

  // The login dialog: it calls ok with the name typed or cancel.
  using Dialog =
      std::function<void(std::function<void(const std::string&)> ok, std::function<void()> cancel)>;
  static void setDialog(Dialog dialog) { mDialog = std::move(dialog); }

  void init(std::string_view clientId, std::string_view clientToken,
            std::string_view serverUrl) override;
  void initLogin(std::string_view clientId) override;
  void initClub(std::string_view clientId) override;
  void login(OnToken onToken, OnError onError) override;
  void currentToken(OnToken onToken, OnError onError) override;
  void fetchProfile(OnProfile onProfile, OnError onError) override;
  void logout() override;
  void openClub(bool landscape) override;
  void closeClub() override;

  struct Account {
    std::string mName;
    std::string mOpenId;
    std::string mAccessToken;
    std::string mMacKey;
  };
  // The stored account, if there is a readable one.
  static std::optional<Account> stored();

 private:
  static bool store(const Account& account);
  static inline Dialog mDialog;
};

class DesktopCompliance : public ComplianceService {
 public:
  static DesktopCompliance& Ins();

  // The code answered after each start; none: no answer.
  std::optional<int> mCode;

  void init(std::string_view gameId, bool useLogin, bool showSwitchAccount,
            OnAnswer onAnswer) override;
  void startup(std::string_view openId) override;
  // Back to the setting.
  void reset();

 private:
  OnAnswer mOnAnswer;
};

// Puts every stand-in back to its setting and empties the message queue (a new game starts).
void resetDesktopPlatform();

}  // namespace tl
