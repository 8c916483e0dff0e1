/*
 * Wires the four buttons of the consent window; three of them share OpenWindow and differ in the
 * window name and the accept flag. The two reading windows pass false, so this window stays open,
 * while the confirm button passes true and sets the consent flag. Refusing bypasses OpenWindow and
 * plays its own click before it quits.
 */
#include "ui/menu/PysiUI.h"

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "engine/Engine.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"

namespace tl {

void PysiUI::onCreate() {
  BaseWindow::onCreate();
  Uesr = FindComponent<engine::Button>(*this, "bg/Btn_User");
  Agree = FindComponent<engine::Button>(*this, "bg/Btn_Agreet");
  Sure = FindComponent<engine::Button>(*this, "Btn_Sure");
  No = FindComponent<engine::Button>(*this, "Btn_Back");
  if (engine::Button* user = Uesr.get())
    RegistBtn(*user, [this](const BoxList&) { OpenWindow(UINames::User_UI, false); });
  if (engine::Button* terms = Agree.get())
    RegistBtn(*terms, [this](const BoxList&) { OpenWindow(UINames::Agreet_UI, false); });
  if (engine::Button* sure = Sure.get())
    RegistBtn(*sure, [this](const BoxList&) { OpenWindow(UINames::Loading_UI, true); });
  if (engine::Button* no = No.get()) {
    RegistBtn(*no, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      // The quit saves the game as every quit does; the consent was never given, so the next
      // start asks again.
      engine().quit();
    });
  }
}

void PysiUI::OpenWindow(std::string_view name, bool accept) {
  SoundMgr::Ins().PlayEff("Click");
  BaseUIMgr* ui = BaseUIMgr::Ins();
  if (accept) {
    GlobalData::Ins().Agreet = true;
    backWindow(true);
  }
  // Comes after the close and uses just the local pointer and the name, nothing of this window.
  if (ui) ui->addWindowToMiddleLayer(name, -1);
}

}  // namespace tl
