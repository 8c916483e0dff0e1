/*
 * Wires the shared close button of the plain windows; a template without that button simply gets
 * no binding.
 */
#include "ui/menu/PlainWindows.h"

#include "engine/ui/Button.h"
#include "ui/NodeLookup.h"

namespace tl {

void ClosableWindow::onCreate() {
  BaseWindow::onCreate();
  if (engine::Button* close = FindComponent<engine::Button>(*this, "Panel/Btn_Close"))
    RegistBtn(*close, [this](const BoxList&) { backWindow(true); });
}

}  // namespace tl
