// Registers the window and list-item classes of the team screens (team list and its hero
// entries, hero unlock, gene locks and gene-lock unlock) with the engine's registry, so their
// templates can name them.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerTeamWindows(engine::ComponentRegistry& registry);

}  // namespace tl
