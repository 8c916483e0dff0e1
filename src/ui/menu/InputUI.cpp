/*
 * Keeps the confirm button in step with the input field. Each text change and each OnUsed call
 * leads to refreshInput, which shows one of two buttons; confirming and closing both end in
 * backWindow.
 */
#include "ui/menu/InputUI.h"

#include "sound/SoundMgr.h"
#include "ui/NodeLookup.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// A missing field counts as empty, so the blocked button shows and confirming does nothing.
bool hasText(const engine::Handle<engine::InputField>& field) {
  const engine::InputField* input = field.get();
  return input && !MyTools::isNullStr(input->text());
}

}  // namespace

void InputUI::onCreate() {
  BaseWindow::onCreate();
  mInputField = FindComponent<engine::InputField>(*this, "Input");
  mBtnOk = FindComponent<engine::Button>(*this, "Btn_Ok");
  mBtnCanNotPress = FindComponent<engine::Button>(*this, "Btn_CanNotPress");
  if (engine::InputField* input = mInputField.get())
    input->addListener([this](const std::string&) { refreshInput(); });
  if (engine::Button* ok = mBtnOk.get()) RegistBtn(*ok, [this](const BoxList&) { pressOk(); });
  if (engine::Button* close = FindComponent<engine::Button>(*this, "Btn_Close"))
    RegistBtn(*close, [this](const BoxList&) { pressClose(); });
}

void InputUI::OnUsed(bool isActor) {
  BaseWindow::OnUsed(isActor);
  // The listener reports only changes, so the buttons are set here for the text the field already
  // holds.
  refreshInput();
}

void InputUI::refreshInput() {
  const bool ready = hasText(mInputField);
  if (engine::Button* ok = mBtnOk.get()) ok->node().setActive(ready);
  if (engine::Button* blocked = mBtnCanNotPress.get()) blocked->node().setActive(!ready);
}

void InputUI::pressOk() {
  SoundMgr::Ins().PlayEff("Click");
  // The text is tested again here, so pressOk does not rely on the button being hidden.
  if (hasText(mInputField)) backWindow(true);
}

void InputUI::pressClose() {
  SoundMgr::Ins().PlayEff("Click");
  backWindow(true);
}

}  // namespace tl
