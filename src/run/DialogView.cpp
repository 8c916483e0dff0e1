/*
 * Finds the open in-run screen as a DialogView; without a window port, or with a window of another
 * type, the result is null.
 */
#include "run/DialogView.h"

#include "app/BaseObj.h"
#include "app/UINames.h"
#include "app/WindowPort.h"

namespace tl {

DialogView* openDialogView() {
  const WindowPort* windows = WindowPort::Get();
  return windows ? dynamic_cast<DialogView*>(windows->FindWindow(UINames::Game_UI)) : nullptr;
}

}  // namespace tl
