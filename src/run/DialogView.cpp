#include "run/DialogView.h"

#include "ui/BaseUIMgr.h"
#include "ui/BaseWindow.h"
#include "ui/UINames.h"

namespace tl {

DialogView* openDialogView() {
  BaseUIMgr* ui = BaseUIMgr::Ins();
  return ui ? dynamic_cast<DialogView*>(ui->getDicWindow(UINames::Game_UI)) : nullptr;
}

}  // namespace tl
