// The command-line texts of `taleloom story`: the attribute points and the scripted picks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// "body,iq,charm,luck": four whole numbers ≥ 0 that sum to the pool (15); else none and why.
std::optional<std::array<int32_t, 4>> ParsePoints(std::string_view text, std::string& error);
// "2,1,3": numbers ≥ 1; else none and why.
std::optional<std::vector<int32_t>> ParseChoices(std::string_view text, std::string& error);

}  // namespace tl
