// The game's service settings: the three base addresses, the two signing keys, the analytics
// application id, the default open id, the advert unit id and the request time-out. They are read
// in layers, each later one winning for what it names: "Config/Services.json" among the resources,
// "services.json" in the data folder, then the environment (TALELOOM_SERVICE_URL, one base from
// which the three addresses are made, and TALELOOM_LEADERBOARD_KEY, TALELOOM_ANALYTICS_KEY).
// Settings that are broken or incomplete leave the game offline: requests are logged, not sent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tl {

struct ServiceSettings {
  std::string mLeaderboardUrl;  // ends in "/"; the leaderboard paths are appended
  std::string mAnalyticsUrl;
  std::string mPlayerUrl;
  std::string mLeaderboardKey;  // signs the leaderboard and player-data forms
  std::string mAnalyticsKey;    // signs the analytics forms
  std::string mAppId;
  std::string mOpenId;
  std::string mUnitId;
  long mTimeoutMs = 5000;

  // Why the game is offline with these settings, one text per reason; empty when online.
  std::vector<std::string> mProblems;
  bool online() const { return mProblems.empty(); }
};

// An environment variable's value, or nothing.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The settings from the two files' texts (nothing for a file that is not there) and the
// environment.
ServiceSettings ReadServiceSettings(const std::optional<std::string>& resourcesText,
                                    const std::optional<std::string>& dataText,
                                    const EnvLookup& env);

// The same from the engine's resources, its data folder and the process environment.
ServiceSettings LoadServiceSettings();

}  // namespace tl
