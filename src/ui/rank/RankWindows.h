// The leaderboard's classes: the window, its rows and the name input.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerRankWindows(engine::ComponentRegistry& registry);

}  // namespace tl
