// Events and locations that reach the run: the round of the director and the windows opened by
// window events, on the game started from the test pack.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/GlobalData.h"
#include "engine/ui/Button.h"
#include "rules/EventMgr.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTools.h"
#include "run/TxtDirector.h"
#include "ui/UIMgr.h"
#include "ui/run/ReBackUI.h"

namespace tl {
namespace {

using IntList = std::vector<int32_t>;

// A run of hero 1 in world 1001, whose end has a hit point of its own.
struct TextRun {
  testing::GameDriver game{TL_PACK_RESOURCES};
  TxtDirector* director = nullptr;

  TextRun() {
    director = &game.app().node().createChild("Director").addComponent<TxtDirector>();
    director->OnUsed(true);
    GlobalData::Ins().SetCurHero(1);
    GlobalData::Ins().SetCurWorld(1001);
    director->Init(GlobalData::Ins().GetHero(1), &GlobalData::Ins().GetTotalWorlds().at(1001));
  }
  static BaseEvent& evt(int32_t id) { return EventMgr::Ins()->GetEvt(id); }
  // The rescue window, built in code (the pack ships no window templates) and open.
  ReBackUI& rescueWindow() {
    engine::Node& node = BaseUIMgr::Ins()->GetTrans("UITop")->createChild("BackUI");
    engine::Node& bg = node.createChild("BG");
    bg.createChild("BtnSq").addComponent<engine::Button>();
    engine::Node& sure = bg.createChild("BtnRew");
    sure.addComponent<engine::Button>();
    sure.createChild("AD");
    sure.createChild("Free");
    ReBackUI& window = node.addComponent<ReBackUI>();
    window.OnUsed(false);
    BaseUIMgr::Ins()->addToDicWindows(window);
    return window;
  }
};

TEST(RunLocations, TheRoundIsReadAndWrittenThroughTheDirector) {
  TextRun run;
  EXPECT_FLOAT_EQ(ValueTools::GetValue(nullptr, IntList{200}), 0);
  ValueTools::SetValue(IntList{200}, 3, SetValueTypeEnum::Add);
  ValueTools::SetValue(IntList{200}, 1, SetValueTypeEnum::Dec);
  EXPECT_EQ(run.director->GetCurRound(), 2);
  EXPECT_FLOAT_EQ(ValueTools::GetValue(nullptr, IntList{200}), 2);
}

TEST(RunWindowEvents, TheEndScreenIsAnnouncedByTheWorldsHitPoint) {
  TextRun run;
  run.game.log().clear();
  bool hitPointFirst = false;
  const int32_t watch = WindowPort::Watch([&](std::string_view path) {
    if (path == UINames::End_UI)
      hitPointFirst =
          run.game.log().contains("打点事件名称：结束生化世界一", engine::LogLevel::Warning);
  });
  TextRun::evt(2301).DoEvent(nullptr);
  WindowPort::Unwatch(watch);
  EXPECT_TRUE(hitPointFirst) << "the hit point, then the window manager is asked for the window";
}

TEST(RunWindowEvents, TheRescueWindowContinuesWithTheStepsSecondSuccessors) {
  TextRun run;
  ReBackUI& window = run.rescueWindow();
  window.SetNextId(7, 7);
  TextRun::evt(2701).DoEvent(nullptr);  // successors [0|2702][2702]
  TextRun::evt(2302).DoEvent(nullptr);
  EXPECT_EQ(window.nextId, 2702);
  EXPECT_EQ(window.mDownID, 0);
  // A step without a second successor list cannot be rescued.
  TextRun::evt(2702).DoEvent(nullptr);
  EXPECT_THROW(TextRun::evt(2302).DoEvent(nullptr), MissingKeyError);
}

}  // namespace
}  // namespace tl
