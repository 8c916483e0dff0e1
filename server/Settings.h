// The service's settings: a settings file of "name = value" lines, then the environment (the
// signing keys), then the command line. Keys never have a default in the source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tl::server {

struct Settings {
  std::string listen = "127.0.0.1:8650";
  std::string store;  // empty: "sqlite:" + the data folder's server.sqlite
  std::string redis;
  std::string leaderboardKey;
  std::string analyticsKey;
  std::string analyticsAppid;
  int rankLimit = 100;  // entries of worldRank
  // Token buckets: requests per second and burst, per address and per player.
  double addressRate = 20;
  double addressBurst = 40;
  double uidRate = 10;
  double uidBurst = 20;
};

// Reads the settings file into settings; false with a message naming the file and line when it
// cannot be read or holds an unknown name or a bad value.
bool ReadSettingsFile(const std::string& path, Settings& settings, std::string& error);

// TALELOOM_LEADERBOARD_KEY and TALELOOM_ANALYTICS_KEY, when set, replace the file's keys.
void ApplyEnvironment(Settings& settings);

// Splits "HOST:PORT"; nullopt when it is not that.
struct HostPort {
  std::string host;
  int port = 0;
};
std::optional<HostPort> ParseHostPort(const std::string& text);

}  // namespace tl::server
