#include "ui/run/RunWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/run/ReBackUI.h"

namespace tl {

void registerRunWindows(engine::ComponentRegistry& registry) {
  registry.add<ReBackUI>("ReBackUI").inherits("BaseWindow");
}

}  // namespace tl
