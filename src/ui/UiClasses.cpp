#include "ui/UiClasses.h"

#include "engine/ComponentRegistry.h"
#include "ui/BaseWindow.h"
#include "ui/UIMgr.h"

namespace tl {

void registerUiClasses(engine::ComponentRegistry& registry) {
  registry.add<BaseWindow>("BaseWindow").field("mBlock3DTouch", &BaseWindow::mBlock3DTouch);
  registry.add<UIMgr>("UIMgr");
}

}  // namespace tl
