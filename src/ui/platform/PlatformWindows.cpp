/*
 * Supplies the windows that the desktop advert and store services ask for. installPlatformWindows
 * gives each service a callback that opens a window on the top layer and fills in its data; the
 * window later reports the outcome through DesktopAdverts or through the stored answer callbacks.
 * Each outcome is to be reported once: AdvertUI guards this with mDone, LoginUI by emptying its
 * callbacks before it closes, so that OnMyDestory does not answer a second time.
 */
#include "ui/platform/PlatformWindows.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "services/DesktopPlatform.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"
#include "util/MyTools.h"

namespace tl {

void AdvertUI::onCreate() {
  BaseWindow::onCreate();
  mCount = FindComponent<engine::Text>(*this, "Panel/Count");
  if (engine::Button* close = FindComponent<engine::Button>(*this, "Panel/Btn_Close"))
    RegistBtn(*close, [this](const BoxList&) { pressClose(); });
  showCount();
}

void AdvertUI::showCount() {
  if (engine::Text* count = mCount.get()) {
    // Rounded up, so 0 appears only when the time is over: with mSeconds 15, an elapsed 0.2 shows
    // 15 and an elapsed 14.5 shows 1. The lower bound keeps an overrun from going negative.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, mSeconds - mElapsed)));
    count->setText(fmt::format("{} 秒后获得奖励", left));
  }
}

void AdvertUI::winLogic(float /*delTime*/) {
  if (mDone) return;
  // Unscaled time keeps the countdown running while game time is slowed or stopped; the passed
  // time is ignored.
  mElapsed += engine().time().unscaledDeltaTime();
  // Tested before the full length: with mSeconds 15 and mClosesAfter 5 the advert ends unwatched
  // after 5 seconds, and if both limits are passed in one step it also counts as unwatched. Zero
  // or less turns this limit off.
  if (mClosesAfter > 0 && mElapsed >= mClosesAfter) {
    finish(false);
    return;
  }
  if (mElapsed >= mSeconds) {
    finish(true);
    return;
  }
  showCount();
}

void AdvertUI::pressClose() {
  if (mDone) return;
  SoundMgr::Ins().PlayEff("Click");
  finish(false);
}

void AdvertUI::finish(bool watched) {
  // Set before the close, because OnMyDestory would otherwise take the window for one that was
  // interrupted and report closedEarly as well.
  mDone = true;
  backWindow(true);
  if (watched)
    DesktopAdverts::Ins().watchedToEnd();
  else
    DesktopAdverts::Ins().closedEarly();
}

void AdvertUI::OnMyDestory() {
  // Taken away before it ended (the screen was rebuilt): closed early, so the next one loads.
  const bool ended = mDone;
  mDone = true;
  BaseWindow::OnMyDestory();
  if (!ended) DesktopAdverts::Ins().closedEarly();
}

void LoginUI::onCreate() {
  BaseWindow::onCreate();
  mInput = FindComponent<engine::InputField>(*this, "Panel/Input");
  if (engine::Button* ok = FindComponent<engine::Button>(*this, "Panel/Btn_Ok"))
    RegistBtn(*ok, [this](const BoxList&) { pressOk(); });
  if (engine::Button* cancel = FindComponent<engine::Button>(*this, "Panel/Btn_Cancel"))
    RegistBtn(*cancel, [this](const BoxList&) { pressCancel(); });
}

void LoginUI::pressOk() {
  SoundMgr::Ins().PlayEff("Click");
  const engine::InputField* input = mInput.get();
  // A refused name leaves the dialog open with both callbacks in place, so the player can try
  // again.
  if (!input || MyTools::isNullStr(input->text())) return;
  // Copied before the close, since the callback runs afterwards, when the field may be gone.
  const std::string name = input->text();
  auto ok = std::move(mOnOk);
  // Both members are emptied before the close, so OnMyDestory finds no cancel to call. The
  // explicit reset is needed because a moved-from callback may still hold something.
  mOnOk = {};
  mOnCancel = {};
  backWindow(true);
  if (ok) ok(name);
}

void LoginUI::pressCancel() {
  SoundMgr::Ins().PlayEff("Click");
  // Kept in a local, so the answer can be given after the window has closed and without touching
  // its members.
  auto cancel = std::move(mOnCancel);
  mOnOk = {};
  mOnCancel = {};
  backWindow(true);
  if (cancel) cancel();
}

void LoginUI::OnMyDestory() {
  // Taken away without an answer (the screen was rebuilt): as if cancelled.
  auto cancel = std::move(mOnCancel);
  mOnOk = {};
  mOnCancel = {};
  BaseWindow::OnMyDestory();
  if (cancel) cancel();
}

void registerPlatformWindows(engine::ComponentRegistry& registry) {
  registry.add<AdvertUI>("AdvertUI").inherits("BaseWindow");
  registry.add<LoginUI>("LoginUI").inherits("BaseWindow");
}

void installPlatformWindows() {
  DesktopAdverts::setScreen([](float seconds, float closesAfter) {
    BaseUIMgr* ui = BaseUIMgr::Ins();
    auto* advert =
        ui ? dynamic_cast<AdvertUI*>(ui->addWindowToTopLayer(AdvertUI::Path, -1)) : nullptr;
    if (!advert) {
      // Nowhere to show it: it counts as closed at once.
      DesktopAdverts::Ins().closedEarly();
      return;
    }
    // The times are set on the window that was returned, so they are not parameters of its
    // creation; winLogic compares against them from then on.
    advert->mSeconds = seconds;
    advert->mClosesAfter = closesAfter;
  });
  DesktopStore::setDialog(
      [](std::function<void(const std::string&)> ok, std::function<void()> cancel) {
        BaseUIMgr* ui = BaseUIMgr::Ins();
        auto* dialog =
            ui ? dynamic_cast<LoginUI*>(ui->addWindowToTopLayer(LoginUI::Path, -1)) : nullptr;
        if (!dialog) {
          // Without a dialog the request is answered as cancelled. The call is made without a
          // test, so the caller must pass a cancel that is not empty.
          cancel();
          return;
        }
        dialog->mOnOk = std::move(ok);
        dialog->mOnCancel = std::move(cancel);
      });
}

}  // namespace tl
