/*
 * Builds the service settings layer by layer, each writing over what the one before it set.
 * LoadServiceSettings gathers the real inputs and hands them to ReadServiceSettings, which opens
 * no file itself and so can run on plain texts. Bad input is collected in mProblems, and a single
 * entry there keeps the game offline.
 */
#include "services/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Resources.h"

namespace tl {

namespace {

constexpr const char* kResourcesFile = "Config/Services.json";
constexpr const char* kDataFile = "services.json";

// Every member of a settings file that holds text, with where it goes.
struct TextMember {
  const char* name;
  std::string ServiceSettings::*field;
};
// The table serves twice: applyFile accepts these names, and ReadServiceSettings requires a value
// for each. A new entry must therefore be filled by some layer, or the game goes offline.
constexpr TextMember kTextMembers[] = {
    {"leaderboardUrl", &ServiceSettings::mLeaderboardUrl},
    {"analyticsUrl", &ServiceSettings::mAnalyticsUrl},
    {"playerUrl", &ServiceSettings::mPlayerUrl},
    {"leaderboardKey", &ServiceSettings::mLeaderboardKey},
    {"analyticsKey", &ServiceSettings::mAnalyticsKey},
    {"analyticsAppId", &ServiceSettings::mAppId},
    {"openId", &ServiceSettings::mOpenId},
    {"advertUnitId", &ServiceSettings::mUnitId},
};

// Lays one file's members over the settings; a file that is not an object of known members of
// the right kinds is a problem and changes nothing.
void applyFile(ServiceSettings& settings, const std::string& text, const std::string& fileName) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    settings.mProblems.push_back(fileName + " is not a JSON object");
    return;
  }
  // Members are written to a copy that replaces settings at the end, so a file with a good
  // "openId" and an unknown member changes no value. Problems go to settings itself, which
  // outlives the early return.
  ServiceSettings next = settings;
  for (const auto& [name, value] : json.items()) {
    // Handled apart from the table, whose entries point to text fields. 2.5, "5000" in quotes and
    // 0 are all refused.
    if (name == "timeoutMs") {
      if (!value.is_number_integer() || value.get<long>() <= 0) {
        settings.mProblems.push_back(fileName + ": \"timeoutMs\" is not a positive integer");
        return;
      }
      next.mTimeoutMs = value.get<long>();
      continue;
    }
    const TextMember* member = nullptr;
    for (const TextMember& m : kTextMembers) {
      if (name == m.name) member = &m;
    }
    if (!member) {
      settings.mProblems.push_back(fileName + ": unknown member \"" + name + "\"");
      return;
    }
    if (!value.is_string()) {
      settings.mProblems.push_back(fileName + ": \"" + name + "\" is not a text");
      return;
    }
    next.*(member->field) = value.get<std::string>();
  }
  settings = std::move(next);
}

std::string withSlash(std::string base) {
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

}  // namespace

ServiceSettings ReadServiceSettings(const std::optional<std::string>& resourcesText,
                                    const std::optional<std::string>& dataText,
                                    const EnvLookup& env) {
  ServiceSettings settings;
  // Without the resources file the data folder's file may still name everything.
  if (!resourcesText && !dataText) {
    settings.mProblems.push_back(std::string(kResourcesFile) + " is missing");
    return settings;
  }
  if (resourcesText) applyFile(settings, *resourcesText, kResourcesFile);
  if (dataText) applyFile(settings, *dataText, kDataFile);
  if (env) {
    // One base gives all three addresses: "base" and "base/" both lead to "base/player/". A
    // variable that is set but empty leaves the files' values alone.
    if (const auto base = env("TALELOOM_SERVICE_URL"); base && !base->empty()) {
      const std::string root = withSlash(*base);
      settings.mLeaderboardUrl = root + "leaderboard/";
      settings.mAnalyticsUrl = root + "analytics/";
      settings.mPlayerUrl = root + "player/";
    }
    if (const auto key = env("TALELOOM_LEADERBOARD_KEY"); key && !key->empty()) {
      settings.mLeaderboardKey = *key;
    }
    if (const auto key = env("TALELOOM_ANALYTICS_KEY"); key && !key->empty()) {
      settings.mAnalyticsKey = *key;
    }
  }
  // Checked after the last layer, so a key that the files leave out may still come from the
  // environment. A problem recorded earlier by applyFile stays, even if later layers supply every
  // value.
  for (const TextMember& m : kTextMembers) {
    if (settings.*(m.field) == "") {
      settings.mProblems.push_back(std::string("no \"") + m.name + "\" is set");
    }
  }
  settings.mLeaderboardUrl = withSlash(settings.mLeaderboardUrl);
  settings.mAnalyticsUrl = withSlash(settings.mAnalyticsUrl);
  settings.mPlayerUrl = withSlash(settings.mPlayerUrl);
  return settings;
}

ServiceSettings LoadServiceSettings() {
  std::optional<std::string> dataText;
  // A file that can't be opened leaves dataText without a value and is skipped, whereas an
  // existing empty file is passed on and reported as not being a JSON object.
  if (std::ifstream in(engine::dataFolder() / kDataFile, std::ios::binary); in) {
    std::ostringstream text;
    text << in.rdbuf();
    dataText = text.str();
  }
  return ReadServiceSettings(engine::resources().loadText(kResourcesFile), dataText,
                             [](const char* name) -> std::optional<std::string> {
                               if (const char* value = std::getenv(name)) return value;
                               return std::nullopt;
                             });
}

}  // namespace tl
