/*
 * Drives the debug overlay: button clicks open, close or clear the log, AddLog appends items to
 * its scroll view, and fixedUpdate counts steps to refresh the rate and screen size. mButtonPanel
 * doubles as the switch, since without it neither AddLog nor the readouts do anything. The
 * LogHelper commands do not depend on the overlay.
 */
#include "ui/MyDebug.h"

#include <cmath>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/ActorMgr.h"
#include "app/TransformTools.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "util/MyTools.h"

namespace tl {

namespace {

MyDebug* gOverlay = nullptr;

}  // namespace

MyDebug* MyDebug::Ins() {
  return gOverlay;
}

void MyDebug::onCreate() {
  EventIDList = {0, 1};
  gOverlay = this;
  if (engine::Node* panel = TransformTools::findChild(node(), "Buttons", true)) {
    mButtonPanel = panel;
    for (size_t i = 0; i < panel->childCount(); ++i) {
      // i is the child position, not a count of buttons, so a child without a Button still uses up
      // its number.
      if (auto* button = panel->child(i)->getComponent<engine::Button>())
        button->addListener([this, i] { ClickButton(static_cast<int>(i)); });
    }
    mFrameRateTxt = TransformTools::FindInChildComponent<engine::Text>(node(), "FrameRate", true);
    mScreenSize = TransformTools::FindInChildComponent<engine::Text>(node(), "ScreenSize", true);
    mLogPanel = TransformTools::findChild(node(), "LogPanel", true);
    if (engine::Node* logPanel = mLogPanel.get())
      mLogScrollView = TransformTools::findChild(*logPanel, "LogScrollView", true);
    OnClickCloseLog();
  }
  mPreMS = -1;
  ClearFrameParams();
}

void MyDebug::onDestroy() {
  // A later overlay may have taken the pointer; destroying the older one must not clear it.
  if (gOverlay == this) gOverlay = nullptr;
}

void MyDebug::ClickButton(int index) {
  if (index == 0) OnClickShowLog();
  if (index == 1) OnClickCloseLog();
  if (index == 2) OnClickClearLog();
}

void MyDebug::OnClickShowLog() {
  if (engine::Node* panel = mLogPanel.get()) panel->setActive(true);
}

void MyDebug::OnClickCloseLog() {
  if (engine::Node* panel = mLogPanel.get()) panel->setActive(false);
}

engine::Node* MyDebug::logContent() const {
  const engine::Node* view = mLogScrollView.get();
  const auto* scroll = view ? view->getComponent<engine::ScrollView>() : nullptr;
  return scroll ? scroll->content() : nullptr;
}

void MyDebug::OnClickClearLog() {
  if (engine::Node* content = logContent()) TransformTools::ClearChildren(*content, true);
}

void MyDebug::AddLog(std::string_view text) {
  if (!mButtonPanel || mAddingLog) return;
  engine::Node* content = logContent();
  if (!content) return;
  mAddingLog = true;
  // The destructor resets the flag on every way out, including an exception while the item is
  // built; otherwise logging would stay off.
  struct Done {
    bool& adding;
    ~Done() { adding = false; }
  } done{mAddingLog};
  if (auto* item = ActorMgr::createUIItem<engine::Text>("LogTxt", content))
    item->setText(std::string(text));
}

void MyDebug::ClearFrameParams() {
  mTime = 0;
  mSpendFrameNum = 0;
}

void MyDebug::fixedUpdate() {
  if (!mButtonPanel) return;
  // A negative value marks the clock as not started, so the first interval is measured from the
  // first step rather than from creation.
  if (mPreMS < 0) mPreMS = MyTools::getCurMSec();
  const float step = engine().time().fixedDeltaTime();
  mTime += step * engine().time().timeScale();
  // The interval is measured in scaled fixed steps, while the rate below uses the milliseconds
  // from getCurMSec. The step that reaches the limit is not counted.
  if (mTime < mRefreshInfoSec) {
    ++mSpendFrameNum;
    return;
  }
  // With 50 steps in 2000 ms, each takes 2 / 50 = 0.04 s and the rate is 25. The minimum count of
  // 1 and the 0.001 s substitute keep both divisions off zero.
  const int count = mSpendFrameNum == 0 ? 1 : mSpendFrameNum;
  const int64_t now = MyTools::getCurMSec();
  double elapsed = static_cast<double>(now - mPreMS) / 1000;
  if (elapsed == 0) elapsed = 0.001;
  const auto rate = static_cast<int64_t>(std::floor(1 / (elapsed / count)));
  if (engine::Text* text = mFrameRateTxt.get())
    text->setText(fmt::format("帧率:{} {}", rate, MyTools::fillNumberF(step, 2)));
  if (engine::Text* text = mScreenSize.get())
    text->setText(fmt::format("分辨率:{} * {} GlobalData==NULL ", engine().renderer().screenWidth(),
                              engine().renderer().screenHeight()));
  mPreMS = now;
  ClearFrameParams();
}

void MyDebug::registerClass(engine::ComponentRegistry& registry) {
  registry.add<MyDebug>("MyDebug").field("mRefreshInfoSec", &MyDebug::mRefreshInfoSec);
}

void LogHelper::Delete() {
  engine().quit();
}

void LogHelper::AddGold(int n) {
  BaseDebug::println(fmt::format("添加金币{}", n));
}

void LogHelper::TimeScale(float t) {
  engine().setTimeScale(t);
  // The stream prints a float without trailing zeros: 2 gives 速度2 and 0.5 gives 速度0.5.
  std::ostringstream text;
  text << "速度" << t;
  BaseDebug::println(text.str());
}

void LogHelper::registerClass(engine::ComponentRegistry& registry) {
  registry.add<LogHelper>("LogHelper");
}

}  // namespace tl
