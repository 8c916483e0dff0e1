/*
 * Binds the three buttons when the window is created; each press ends in backWindow(true). A
 * button the template lacks is skipped, and the others still work.
 */
#include "ui/menu/LoseUI.h"

#include "engine/ui/Button.h"
#include "ui/NodeLookup.h"

namespace tl {

void LoseUI::onCreate() {
  BaseWindow::onCreate();
  if (engine::Button* close = FindComponent<engine::Button>(*this, "Panel/Btn_Close"))
    RegistBtn(*close, [this](const BoxList&) { pressClose(); });
  if (engine::Button* retry = FindComponent<engine::Button>(*this, "Panel/Btn_Retry"))
    RegistBtn(*retry, [this](const BoxList&) { pressRetry(); });
  if (engine::Button* ok = FindComponent<engine::Button>(*this, "Panel/Btn_Ok"))
    RegistBtn(*ok, [this](const BoxList&) { pressOK(); });
}

}  // namespace tl
