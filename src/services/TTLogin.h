// TTLogin: the store platform's login as the game uses it: start its services, log the player in
// (or pick up a stored login), start the play-time compliance service for the player, connect
// the player to the game's leaderboard and analytics, open the community page. The platform's
// services are the interfaces StorePlatform and ComplianceService; a desktop has the stand-ins
// of DesktopPlatform.h (a local account with a login dialog, a compliance service answering as
// configured).
//
// The first login of a saved game sends the guide step "1" Into as soon as the player is known
// and before the caller's callback runs, which sends its Over (the main menu): Into then Over,
// each once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/CallBack.h"

namespace tl {

// What the platform hands the game after a login.
struct AccessToken {
  std::string mMacKey;
  std::string mAccessToken;
};
struct Profile {
  std::string mName;
  std::string mOpenId;
};
// The platform's own error.
struct PlatformError {
  int mCode = 0;
  std::string mMessage;
};

class StorePlatform {
 public:
  using OnToken = std::function<void(const AccessToken&)>;
  using OnProfile = std::function<void(const Profile&)>;
  using OnError = std::function<void(const PlatformError&)>;

  virtual ~StorePlatform() = default;
  virtual void init(std::string_view clientId, std::string_view clientToken,
                    std::string_view serverUrl) = 0;
  // The login service and the community service, both with the client id.
  virtual void initLogin(std::string_view clientId) = 0;
  virtual void initClub(std::string_view clientId) = 0;
  // The platform's own login screen; one of the two answers comes later.
  virtual void login(OnToken onToken, OnError onError) = 0;
  // The stored login, without a screen.
  virtual void currentToken(OnToken onToken, OnError onError) = 0;
  virtual void fetchProfile(OnProfile onProfile, OnError onError) = 0;
  virtual void logout() = 0;
  virtual void openClub(bool landscape) = 0;
  virtual void closeClub() = 0;
};

class ComplianceService {
 public:
  using OnAnswer = std::function<void(int code, const std::string& message)>;
  virtual ~ComplianceService() = default;
  virtual void init(std::string_view gameId, bool useLogin, bool showSwitchAccount,
                    OnAnswer onAnswer) = 0;
  virtual void startup(std::string_view openId) = 0;
};

class TTLogin {
 public:
  static constexpr int CancelCode = 80002;
  static constexpr int QuitCode = 9002;

  std::string ClinetId = "tlocalclientidabcd";
  std::string CToken = "TlDevClientToken0000000000000000000000000";
  std::string SUrl = "https://127.0.0.1:8650/store/";
  std::string UserName;

  const std::string& getUserName() const { return UserName; }

  // The platform and compliance services in use (not owned); nullptr: the desktop ones.
  void setPlatform(StorePlatform* platform) { mPlatform = platform; }
  void setCompliance(ComplianceService* compliance) { mCompliance = compliance; }
  StorePlatform& platform() const;
  ComplianceService& compliance() const;
  // Back to the desktop services.
  void reset();

  void InitLogin();
  void TTInit();
  void AniddInit();
  // The interactive login; the callback runs after a successful one.
  void LoginGame(CallBack<> callback);
  // The silent check for a stored login; the callback runs when there is one.
  void CheackLogin(CallBack<> callback);
  void OutLogin();
  void OpenClub();
  void CloseClub();

 private:
  // After the token: profile, compliance, analytics id, leaderboard login, callback.
  void afterToken(const AccessToken& token, CallBack<> callback, bool interactive);
  static void afterLeaderboardLogin();
  static void onCompliance(int code, const std::string& message);

  StorePlatform* mPlatform = nullptr;
  ComplianceService* mCompliance = nullptr;
};

}  // namespace tl
