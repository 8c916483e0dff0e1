/*
 * Registers the component under the name "Mask", with no fields attached.
 */
#include "engine/ui/Mask.h"

#include "engine/ComponentRegistry.h"

namespace tl::engine {

void Mask::registerClass(ComponentRegistry& registry) {
  registry.add<Mask>("Mask");
}

}  // namespace tl::engine
