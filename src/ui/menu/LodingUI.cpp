#include "ui/menu/LodingUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/UINames.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"

namespace tl {

void LodingUI::onCreate() {
  BaseWindow::onCreate();
  Progres = FindComponent<engine::Slider>(*this, "Progress");
  Num = FindComponent<engine::Text>(*this, "num");
  Year = FindComponent<engine::Button>(*this, "Year");
}

void LodingUI::DoStart() {
  BaseWindow::DoStart();
  SDKManager::Ins().InitSDK();
  if (engine::Button* year = Year.get()) {
    RegistBtn(*year, [](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToTopLayer(UINames::Year_UI, -1);
    });
  }
}

void LodingUI::LodingValue(float delTime) {
  const auto full = static_cast<float>(maxValue);
  if (nowValue >= full) {
    if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->addWindowToMiddleLayer(UINames::Main_UI, -1);
    backWindow(true);
    return;
  }
  // The rate is a real division: with whole numbers a fill time above 100 seconds gave a rate of
  // 0 (the bar never filled) and a fill time of 0 divided by zero.
  if (OverTime <= 0)
    nowValue = full;
  else
    nowValue = std::min(full, nowValue + delTime * (full / static_cast<float>(OverTime)));
  if (engine::Text* num = Num.get())
    num->setText(fmt::format("{}{}%", str, static_cast<int32_t>(std::floor(nowValue))));
  if (engine::Slider* bar = Progres.get()) bar->setValue(nowValue / full);
}

}  // namespace tl
