// The achievement screens' classes: the list with its tabs and rows, and the announcement.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerAchieveWindows(engine::ComponentRegistry& registry);

}  // namespace tl
