/*
 * Turns settings text into typed values: file lines pass through a table of setters keyed by name,
 * environment variables replace the two signing keys, and a separate parser splits host and port.
 * Each step writes only what it is given, so defaults survive for names left out. ApplyEnvironment
 * must run after ReadSettingsFile, or the file's keys would win.
 */
#include "Settings.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "util/MyTools.h"

namespace tl::server {
namespace {

// The whole text must be one positive number: "20" passes, while "20x", "0" and an empty value
// fail. out may already be overwritten when this returns false.
bool ToNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out > 0;
}

bool ToInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out > 0;
}

}  // namespace

bool ReadSettingsFile(const std::string& path, Settings& settings, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = fmt::format("cannot read the settings file {}", path);
    return false;
  }
  const auto text = [](std::string Settings::*field) {
    return [field](Settings& s, const std::string& value) {
      s.*field = value;
      return true;
    };
  };
  const auto number = [](double Settings::*field) {
    return [field](Settings& s, const std::string& value) { return ToNumber(value, s.*field); };
  };
  // Member pointers bind each name to its field, so a new setting needs just an entry here.
  const std::map<std::string, std::function<bool(Settings&, const std::string&)>> names = {
      {"listen", text(&Settings::listen)},
      {"store", text(&Settings::store)},
      {"redis", text(&Settings::redis)},
      {"leaderboard_key", text(&Settings::leaderboardKey)},
      {"analytics_key", text(&Settings::analyticsKey)},
      {"analytics_appid", text(&Settings::analyticsAppid)},
      {"rank_limit",
       [](Settings& s, const std::string& value) { return ToInt(value, s.rankLimit); }},
      {"address_rate", number(&Settings::addressRate)},
      {"address_burst", number(&Settings::addressBurst)},
      {"uid_rate", number(&Settings::uidRate)},
      {"uid_burst", number(&Settings::uidBurst)},
  };
  std::string line;
  // Settings are applied line by line: a repeated name takes its last value, and a failure leaves
  // the earlier lines applied.
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    line = MyTools::trim(line);
    if (line.empty() || line.front() == '#') continue;
    // Splitting at the first equals sign lets a value contain more: "store = a=b" gives "a=b".
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      error = fmt::format("{}:{}: expected name = value", path, lineNumber);
      return false;
    }
    const std::string name = MyTools::trim(line.substr(0, equals));
    const std::string value = MyTools::trim(line.substr(equals + 1));
    const auto setter = names.find(name);
    if (setter == names.end()) {
      error = fmt::format("{}:{}: unknown setting \"{}\"", path, lineNumber, name);
      return false;
    }
    if (!setter->second(settings, value)) {
      error = fmt::format("{}:{}: bad value for {}", path, lineNumber, name);
      return false;
    }
  }
  return true;
}

void ApplyEnvironment(Settings& settings) {
  // A variable set to empty counts as unset and keeps the file's key.
  if (const char* key = std::getenv("TALELOOM_LEADERBOARD_KEY"); key && *key) {
    settings.leaderboardKey = key;
  }
  if (const char* key = std::getenv("TALELOOM_ANALYTICS_KEY"); key && *key) {
    settings.analyticsKey = key;
  }
}

std::optional<HostPort> ParseHostPort(const std::string& text) {
  // The last colon separates the port, so "[::1]:8650" gives host "[::1]" and port 8650.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  HostPort result;
  result.host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  const char* end = port.data() + port.size();
  auto [ptr, ec] = std::from_chars(port.data(), end, result.port);
  // Port 0 is accepted; "80x" fails because ptr stops before end.
  if (port.empty() || ec != std::errc() || ptr != end || result.port < 0 || result.port > 65535) {
    return std::nullopt;
  }
  return result;
}

}  // namespace tl::server
