// LodingUI: the loading window ("LoadingUI/LoadingUI", middle layer), opened once per launch. At
// its first frame it starts the platform services; its bar fills in OverTime seconds, and on the
// first frame after it is full the main menu opens and this window closes. Its "Year" button
// shows the age notice ("LoadingUI/YearUI", top layer).
//
// Nodes: "Progress" (the bar), "num" (the percent text), "Year".
#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class LodingUI : public BaseWindow {
 public:
  engine::Handle<engine::Slider> Progres;
  engine::Handle<engine::Text> Num;
  engine::Handle<engine::Button> Year;
  std::string str = "正在加载游戏...";
  int32_t maxValue = 100;
  float nowValue = 0;    // percent
  int32_t OverTime = 3;  // seconds to fill the bar; set in the template; 0 or less: at once

  // One frame of loading: once full, the main menu opens and this window closes; otherwise the
  // bar moves on by delTime and the text shows the whole percent.
  void LodingValue(float delTime);

  void DoStart() override;
  void winLogic(float delTime) override { LodingValue(delTime); }

 protected:
  void onCreate() override;
};

}  // namespace tl
