// The command-line texts of `taleloom story`: the attribute points, the scripted picks, the goods
// given and the values set before the story begins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "story/StoryPlayer.h"

namespace tl {

// "body,iq,charm,luck": four whole numbers ≥ 0 that sum to the pool (15); else none and why.
std::optional<std::array<int32_t, 4>> ParsePoints(std::string_view text, std::string& error);
// "2,1,3": numbers ≥ 1; else none and why.
std::optional<std::vector<int32_t>> ParseChoices(std::string_view text, std::string& error);
// "ID" or "ID:N" (N ≥ 1, default 1): the goods and the count; else none and why.
std::optional<std::pair<int32_t, int32_t>> ParseGive(std::string_view text, std::string& error);
// "LOC=V", the location written as the tables write it ("1003|-1|1011=50"), V a number; else
// none and why. Whether the location names what the tables hold is checked by the run.
std::optional<StoryOptions::Setting> ParseSetting(std::string_view text, std::string& error);

}  // namespace tl
