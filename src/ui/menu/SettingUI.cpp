/*
 * Wires two switches and a close button, with each switch's state written into its button's own
 * label. The handlers pass SoundMgr the opposite of the flag in GlobalData and then call
 * showLabels, which reads the flags again; called before the change, it would write the old state.
 */
#include "ui/menu/SettingUI.h"

#include <string>

#include "data/GlobalData.h"
#include "sound/SoundMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"

namespace tl {

namespace {

// Looks the label up below the button at each write, so no handle to it is kept. A button without
// a "Text" node is left alone.
void writeLabel(const engine::Handle<engine::Button>& button, const char* name, bool on) {
  engine::Button* b = button.get();
  if (!b) return;
  if (engine::Text* label = FindComponent<engine::Text>(*b, "Text"))
    label->setText(std::string(name) + (on ? ":开" : ":关"));
}

}  // namespace

void SettingUI::onCreate() {
  BaseWindow::onCreate();
  soundBtn = FindComponent<engine::Button>(*this, "Panel/Btn_Sound");
  shakeBtn = FindComponent<engine::Button>(*this, "Panel/Btn_Shake");
  mBtnClose = FindComponent<engine::Button>(*this, "Panel/Btn_Close");
  if (engine::Button* b = soundBtn.get()) RegistBtn(*b, [this](const BoxList&) { onClickSound(); });
  if (engine::Button* b = shakeBtn.get()) RegistBtn(*b, [this](const BoxList&) { onClickShake(); });
  if (engine::Button* b = mBtnClose.get())
    RegistBtn(*b, [this](const BoxList&) { onClickClose(); });
  // The labels would otherwise show the template's text whatever the switches are.
  showLabels();
}

void SettingUI::showLabels() {
  const GlobalData* data = LoadedGameData();
  // Without loaded game data the labels keep the text they have.
  if (!data) return;
  writeLabel(soundBtn, "音效", data->mSoundEff);
  writeLabel(shakeBtn, "震动", data->mShake);
}

void SettingUI::onClickSound() {
  SoundMgr& sound = SoundMgr::Ins();
  // The switch changes before the click is played, so the click already follows the new setting.
  sound.setSound(!GlobalData::Ins().mSoundEff);
  sound.PlayEff("Click");
  showLabels();
}

void SettingUI::onClickShake() {
  SoundMgr& sound = SoundMgr::Ins();
  sound.PlayEff("Click");
  sound.setShake(!GlobalData::Ins().mShake);
  showLabels();
}

void SettingUI::onClickClose() {
  backWindow(true);
}

}  // namespace tl
