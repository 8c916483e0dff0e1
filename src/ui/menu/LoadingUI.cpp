/*
 * Fills a bar by the time passed, then offers the enter button, which leads into the text run.
 */
#include "ui/menu/LoadingUI.h"

#include <algorithm>

#include "app/UINames.h"
#include "ui/NodeLookup.h"
#include "ui/UIMgr.h"

namespace tl {

void LoadingUI::onCreate() {
  BaseWindow::onCreate();
  mLoadingProgress = FindComponent<engine::Slider>(*this, "Progress");
  mBtnEnterGame = FindComponent<engine::Button>(*this, "Btn_Enter");
}

void LoadingUI::DoStart() {
  BaseWindow::DoStart();
  if (engine::Button* enter = mBtnEnterGame.get()) {
    enter->node().setActive(false);
    RegistBtn(*enter, [this](const BoxList&) { EnterGame(); });
  }
}

void LoadingUI::winLogic(float delTime) {
  mAge += delTime;
  // A loading time of 0 divided by zero; it means the bar is full at once.
  const bool done = mLoadingSec <= 0 || mAge >= mLoadingSec;
  // With mLoadingSec 2 and an age of 0.5 the bar stands at 0.25.
  if (engine::Slider* bar = mLoadingProgress.get())
    bar->setValue(done ? 1.0f : std::min(1.0f, mAge / mLoadingSec));
  if (done)
    if (engine::Button* enter = mBtnEnterGame.get()) enter->node().setActive(true);
}

void LoadingUI::EnterGame() {
  // A key calls this on both press and release, so one stroke arrives twice; the flag lets only
  // the first through.
  if (mEntered) return;
  mEntered = true;
  backWindow(true);
  auto* ui = dynamic_cast<UIMgr*>(BaseUIMgr::Ins());
  // Without a UIMgr the window has still closed, but no run starts.
  if (!ui) return;
  if (BaseWindow* menu = ui->getDicWindow(UINames::Main_UI)) menu->doHide();
  ui->ShowTxtGame(true);
}

}  // namespace tl
