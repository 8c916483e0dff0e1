// The exchange shop's window and entry classes, registered for the templates.
#pragma once

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

void registerShopWindows(engine::ComponentRegistry& registry);

}  // namespace tl
