/*
 * Shows three switches and flips them through SoundMgr. onCreate resolves the handles, wires the
 * buttons and ends with ShowSwitches. Each switch handler takes the flag from GlobalData, passes
 * its opposite to SoundMgr and calls ShowSwitches, which reads the flags back. The window keeps no
 * copy of the switch states, so it shows what GlobalData holds after the change.
 */
#include "ui/menu/SetUI.h"

#include <string>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// Mark and text are handled apart, so a template that lacks one still gets the other. With on
// false the mark is hidden and the text becomes "关".
void showSwitch(const engine::Handle<engine::Node>& mark, const engine::Handle<engine::Text>& text,
                bool on) {
  if (engine::Node* check = mark.get()) check->setActive(on);
  if (engine::Text* state = text.get())
    state->setText(std::string(on ? SetUI::SwitchOnText : SetUI::SwitchOffText));
}

}  // namespace

void SetUI::onCreate() {
  BaseWindow::onCreate();
  soundBtn = FindComponent<engine::Button>(*this, "Panel/Btn_Sound");
  musicBtn = FindComponent<engine::Button>(*this, "Panel/Btn_Music");
  shakeBtn = FindComponent<engine::Button>(*this, "Panel/Btn_Shake");
  mBtnRew = FindComponent<engine::Button>(*this, "Panel/Btn_Rew");
  mBtnSq = FindComponent<engine::Button>(*this, "Panel/Btn_Sq");
  mBtnClose = FindComponent<engine::Button>(*this, "Panel/Btn_Close");
  mImgSound = FindNode(*this, "Panel/Btn_Sound/Gou");
  mImgMusic = FindNode(*this, "Panel/Btn_Music/Gou");
  mImgShake = FindNode(*this, "Panel/Btn_Shake/Gou");
  mTxtSound = FindComponent<engine::Text>(*this, "Panel/Btn_Sound/State");
  mTxtMusic = FindComponent<engine::Text>(*this, "Panel/Btn_Music/State");
  mTxtShake = FindComponent<engine::Text>(*this, "Panel/Btn_Shake/State");

  if (engine::Button* b = soundBtn.get()) RegistBtn(*b, [this](const BoxList&) { onClickSound(); });
  if (engine::Button* b = musicBtn.get()) RegistBtn(*b, [this](const BoxList&) { onClickMusic(); });
  if (engine::Button* b = shakeBtn.get()) RegistBtn(*b, [this](const BoxList&) { onClickShake(); });
  if (engine::Button* b = mBtnRew.get()) {
    RegistBtn(*b, [](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      // The gift-code window goes to the top layer, and this window is not closed for it.
      if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToTopLayer(UINames::MainPackge_UI, -1);
    });
  }
  if (engine::Button* b = mBtnSq.get()) {
    RegistBtn(*b, [](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      BaseDebug::printWarning("社区拉取");
      SDKManager::Ins().OpenTapClub();
    });
  }
  if (engine::Button* b = mBtnClose.get()) {
    RegistBtn(*b, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
  // Has to come last, because it writes through the handles resolved above; without it the
  // template's marks and texts would stay until the first press.
  ShowSwitches();
}

void SetUI::ShowSwitches() {
  const GlobalData* data = LoadedGameData();
  // Without loaded game data the marks and texts are left as they are.
  if (!data) return;
  showSwitch(mImgSound, mTxtSound, data->mSoundEff);
  showSwitch(mImgMusic, mTxtMusic, data->mSoundMusic);
  showSwitch(mImgShake, mTxtShake, data->mShake);
}

void SetUI::onClickSound() {
  SoundMgr& sound = SoundMgr::Ins();
  sound.setSound(!GlobalData::Ins().mSoundEff);
  sound.PlayEff("Click");
  ShowSwitches();
}

// The flag is read at the press: true leads to setMusic(false), and ShowSwitches then hides the
// mark and writes "关".
void SetUI::onClickMusic() {
  SoundMgr& sound = SoundMgr::Ins();
  sound.PlayEff("Click");
  sound.setMusic(!GlobalData::Ins().mSoundMusic);
  ShowSwitches();
}

void SetUI::onClickShake() {
  SoundMgr& sound = SoundMgr::Ins();
  sound.PlayEff("Click");
  sound.setShake(!GlobalData::Ins().mShake);
  // Refreshes all three switches although one was flipped, and must follow the change or the old
  // state would be shown.
  ShowSwitches();
}

}  // namespace tl
