// The whole game on the test pack in a run of world 1003 (the pack's page of successor rules),
// with stand-ins for the run screen and the rescue offer; shared by the run tests.
#pragma once

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "data/GlobalData.h"
#include "engine/Random.h"
#include "rules/EventMgr.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTypes.h"
#include "run/DialogView.h"
#include "run/RunPrices.h"
#include "run/TxtDirector.h"
#include "ui/BaseWindow.h"
#include "ui/UIMgr.h"
#include "ui/run/ReBackUI.h"

namespace tl::testing {

using engine::Node;

// A stand-in of the in-run screen that notes what it is given to show.
class NotingView : public BaseWindow, public DialogView {
 public:
  std::vector<int32_t> mShown;
  std::vector<GrantedPrices> mGranted;
  void AddDialog(TxtGameWorldEvt& dialogEvt) override {
    mShown.push_back(dialogEvt.GetID());
    mGranted.push_back(GrantDialogPrices(dialogEvt));
  }
};

template <class Window>
BaseUIMgr::WindowStandIn standIn(std::string name) {
  return [name](Node* parent) {
    Node& node = parent->createChild(name);
    node.addComponent<Window>();
    return &node;
  };
}

// The whole game on the test pack with hero 1 sent into world 1003, whose dialog page is the
// pack's page of successor rules (sources in group 2800; drawn events 2860 (rounds 0–2, group
// 2802), 2861 (round 1, group 2803, once), 2862 (never drawn, group 2802), 2863 (round 2, group
// 2804), 2864 (group 2803 only, once)). The run screen and the rescue offer are stand-ins.
struct PackRun {
  engine::SeededRandom random{7};
  GameDriver game{TL_PACK_RESOURCES, [this] { engine::setRandomSource(&random); }};
  TxtDirector* director = nullptr;

  PackRun() {
    UIMgr& ui = *dynamic_cast<UIMgr*>(BaseUIMgr::Ins());
    ui.setWindowStandIn("GameUI/GameUI", standIn<NotingView>("GameUI"));
    ui.setWindowStandIn("SettingUI/BackUI", standIn<ReBackUI>("BackUI"));
    GlobalData::Ins().SetCurHero(1);
    GlobalData::Ins().SetCurWorld(1003);
    ui.ShowTxtGame(true);
    game.step();
    director = dynamic_cast<TxtDirector*>(game.app().getDirector<TxtDirector>());
  }
  ~PackRun() { engine::setRandomSource(nullptr); }

  NotingView& view() {
    return *dynamic_cast<NotingView*>(BaseUIMgr::Ins()->getDicWindow("GameUI"));
  }
  int32_t current() const {
    const TxtGameWorldEvt* evt = director->GetCurDialogEvt();
    return evt ? evt->GetID() : 0;
  }
  // Makes a source current at a round and moves on from it.
  int32_t next(int32_t source, int32_t round = 0) {
    EventMgr::Ins()->GetEvt(source).DoEvent(nullptr);
    director->SetCurRound(SetValueTypeEnum::Set, round);
    director->DoNext(nullptr);
    return current();
  }
};

}  // namespace tl::testing
