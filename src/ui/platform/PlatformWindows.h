// The desktop's windows of the platform stand-ins: the on-screen advert ("DesktopUI/AdvertUI")
// and the store login dialog ("DesktopUI/LoginUI"). registerPlatformWindows registers their
// classes; installPlatformWindows hands the advert service and the store account the windows
// they show on (the composition root calls it at start-up).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl::engine {
class ComponentRegistry;
}

namespace tl {

// A rewarded advert playing: a countdown, then the reward; the close button ("Panel/Btn_Close")
// ends it early without reward. Counts real time, so it runs on while the game stands still.
//
// Nodes: "Panel/Count" (the countdown), "Panel/Btn_Close".
class AdvertUI : public BaseWindow {
 public:
  static constexpr std::string_view Path = "DesktopUI/AdvertUI";

  engine::Handle<engine::Text> mCount;
  // Set by the opener: how long it plays, and after how long it closes itself early (0: never).
  float mSeconds = 5;
  float mClosesAfter = 0;

  void pressClose();

 protected:
  void onCreate() override;
  void winLogic(float delTime) override;
  void OnMyDestory() override;

 private:
  void showCount();
  // Closes the window, then tells the advert service how the advert ended.
  void finish(bool watched);

  float mElapsed = 0;
  bool mDone = false;
};

// The local store account's login: a name field, OK and cancel.
//
// Nodes: "Panel/Input", "Panel/Btn_Ok", "Panel/Btn_Cancel".
class LoginUI : public BaseWindow {
 public:
  static constexpr std::string_view Path = "DesktopUI/LoginUI";

  engine::Handle<engine::InputField> mInput;
  std::function<void(const std::string&)> mOnOk;
  std::function<void()> mOnCancel;

  // With a name typed: logs in with it and closes. Without one nothing happens.
  void pressOk();
  void pressCancel();

 protected:
  void onCreate() override;
  void OnMyDestory() override;
};

void registerPlatformWindows(engine::ComponentRegistry& registry);
void installPlatformWindows();

}  // namespace tl
