#include "ui/rank/NameInputUI.h"

#include "app/AppMgr.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "ui/rank/RankUI.h"
#include "util/MyTools.h"

namespace tl {

void NameInputUI::DoStart() {
  BaseWindow::DoStart();
  if (engine::Button* close = FindComponent<engine::Button>(*this, "Btn_Close")) {
    RegistBtn(*close, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
  mBtnOK = FindComponent<engine::Button>(*this, "Btn_Ok");
  if (engine::Button* ok = mBtnOK.get()) {
    RegistBtn(*ok, [this](const BoxList&) { OnClickOK(); });
    ok->node().setActive(false);
  }
  mInput = FindComponent<engine::InputField>(*this, "InputField");
  if (engine::InputField* input = mInput.get()) {
    // The end of an edit as the rule; each change too, so that the button follows the typing
    // on a desktop keyboard, where an edit ends only with Enter or another click.
    input->addEndEditListener([this](const std::string& text) { takeText(text); });
    input->addListener([this](const std::string& text) { takeText(text); });
  }
}

void NameInputUI::takeText(const std::string& text) {
  mName = MyTools::trim(text);
  if (engine::Button* ok = mBtnOK.get()) ok->node().setActive(!mName.empty());
}

void NameInputUI::OnClickOK() {
  SoundMgr::Ins().PlayEff("Click");
  if (!mName.empty()) {
    GlobalData::Ins().mName = mName;
    if (AppMgr* app = AppMgr::Ins()) app->saveGameNow();
  }
  if (BaseUIMgr* ui = BaseUIMgr::Ins())
    if (auto* rank = dynamic_cast<RankUI*>(ui->getDicWindow("RankUI"))) rank->ShowName();
  backWindow(true);
}

}  // namespace tl
