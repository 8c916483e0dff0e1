// MyDebug: the optional on-screen debug overlay. When the scene carries it with its button panel
// ("Buttons": show, close and clear the log) it shows the fixed-step rate and the screen size and
// keeps a scrolling list of the error messages written through BaseDebug::printError.
// LogHelper: three debug commands for the buttons of a test scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "util/BaseDebug.h"

namespace tl {

namespace engine {
class ComponentRegistry;
class Node;
class Text;
}  // namespace engine

class MyDebug : public engine::Component, public BaseDebug {
 public:
  // The overlay alive, or none.
  static MyDebug* Ins();

  std::vector<int32_t> EventIDList;
  float AttackRectLiveSec = 0.1f;
  engine::Handle<engine::Node> mButtonPanel;
  engine::Handle<engine::Text> mFrameRateTxt;
  engine::Handle<engine::Text> mScreenSize;
  engine::Handle<engine::Node> mLogPanel;
  engine::Handle<engine::Node> mLogScrollView;
  // Seconds of scaled game time between two readouts (from the template).
  float mRefreshInfoSec = 1;
  int64_t mPreMS = -1;
  float mTime = 0;
  int32_t mSpendFrameNum = 0;

  // The buttons of the panel in child order: 0 shows the log, 1 closes it, 2 clears it.
  virtual void ClickButton(int index);
  void OnClickShowLog();
  void OnClickCloseLog();
  void OnClickClearLog();
  // A "LogTxt" item (Prefab/UI/Item/LogTxt) at the end of the log view, showing text. The errors
  // of building the item itself reach the platform's log only.
  void AddLog(std::string_view text);
  void ClearFrameParams();

  static void registerClass(engine::ComponentRegistry& registry);

 protected:
  void onCreate() override;
  void onDestroy() override;
  void fixedUpdate() override;
  void onError(const std::string& message) override { AddLog(message); }
  bool hasOverlay() const override { return static_cast<bool>(mButtonPanel); }

 private:
  engine::Node* logContent() const;

  // An item is being built: an error it logs must not build another (without the item's template
  // each would, without end).
  bool mAddingLog = false;
};

class LogHelper : public engine::Component {
 public:
  // Quits the application.
  void Delete();
  // Only logs "添加金币" + n.
  void AddGold(int n);
  // Sets the engine's time scale and logs "速度" + t.
  void TimeScale(float t);

  static void registerClass(engine::ComponentRegistry& registry);
};

}  // namespace tl
