/*
 * Pauses the scene actors when the window is enabled and resumes them from each button handler.
 * Within this class nothing else resumes them, so a further way to close the window has to call
 * doResume as well.
 */
#include "ui/menu/WinUI.h"

#include "app/BaseActorMgr.h"
#include "engine/ui/Button.h"
#include "run/RunSession.h"
#include "run/TxtDirector.h"
#include "ui/NodeLookup.h"
#include "ui/UIMgr.h"

namespace tl {

void WinUI::onCreate() {
  BaseWindow::onCreate();
  if (engine::Button* next = FindComponent<engine::Button>(*this, "Panel/Btn_Next"))
    RegistBtn(*next, [this](const BoxList&) { pressNext(); });
  if (engine::Button* retry = FindComponent<engine::Button>(*this, "Panel/Btn_Retry"))
    RegistBtn(*retry, [this](const BoxList&) { pressRetry(); });
  if (engine::Button* quit = FindComponent<engine::Button>(*this, "Panel/Btn_Quit"))
    RegistBtn(*quit, [this](const BoxList&) { pressQuit(); });
}

void WinUI::DoEnable() {
  BaseActorMgr::doPause();
}

void WinUI::pressNext() {
  BaseActorMgr::doResume();
  backWindow(true);
}

void WinUI::pressRetry() {
  BaseActorMgr::doResume();
  // Any link on the way to the director may be missing; the restart is then skipped, and the
  // window still closes.
  if (auto* ui = dynamic_cast<UIMgr*>(BaseUIMgr::Ins()))
    if (RunSession* run = ui->GetRunSession())
      if (TxtDirector* director = run->Director()) director->reInit(true);
  backWindow(true);
}

void WinUI::pressQuit() {
  backWindow(true);
  BaseActorMgr::doResume();
}

}  // namespace tl
