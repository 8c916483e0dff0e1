// The analytics names of the run set-up by world: the advert for ten more attribute points, the
// entry into a world and its unlock. Worlds without a name of their own send the fallback the
// analytics service expects ("0" for the advert, an empty name otherwise).
#pragma once

#include <cstdint>
#include <string_view>

namespace tl {

std::string_view ExtraPointsAdName(int32_t worldID);
std::string_view EnterWorldName(int32_t worldID);
std::string_view UnlockWorldName(int32_t worldID);

}  // namespace tl
