/*
 * Wires the single button of a reading window to a click sound and the closing, if the button
 * exists.
 */
#include "ui/menu/ReadUI.h"

#include "sound/SoundMgr.h"
#include "ui/NodeLookup.h"

namespace tl {

void ReadUI::onCreate() {
  BaseWindow::onCreate();
  Sure = FindComponent<engine::Button>(*this, "Btn_ReAd");
  if (engine::Button* sure = Sure.get()) {
    RegistBtn(*sure, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
}

}  // namespace tl
