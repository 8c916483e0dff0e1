// TxtGameUI: the text-run test screen ("TxtGameUI"), a debugging variant of the in-run screen. It
// plays the dialog log of the run on screen and beside it shows the gold, two hero attributes,
// the current round and event id, and live lists of the saved goods and the current hero's goods.
// No screen of the game opens it: it is placed by hand, in place of the in-run screen (the two
// would take the same paragraphs of the run session).
//
// Nodes: "DialogScrollView/Viewport/Content", "GoldPanel/Value", "AttackPanel/Value",
// "DefencePanel/Value", "PressPanel" (a full-screen button), "DebugInfoPanel" with "CurEvtID",
// "GlobalGoods/Viewport/Content" and "HeroGoods/Viewport/Content" (rows "DbgHeroGoods", each a
// "Content" holding a text "Name"). The window's own Button takes taps on its whole area.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/CallBack.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/RunSession.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;

class TxtGameUI : public BaseWindow {
 public:
  engine::Handle<engine::Node> mDialogScrollContentPanel;
  engine::Handle<engine::Text> mGoldTxt;
  engine::Handle<engine::Text> mAttackTxt;
  engine::Handle<engine::Text> mIntelligenceTxt;
  engine::Handle<engine::Button> mBgBtn;
  engine::Handle<engine::Text> mCurEvtIDTxt;
  engine::Handle<engine::Node> mGlobalGoodsScrollContentPanel;
  engine::Handle<engine::Node> mHeroGoodsScrollContentPanel;
  engine::Handle<engine::Node> mDebugPanel;

  // A panel for the paragraph: its time (always), text, choices and the line of its rewards.
  void AddDialog(const RunSession::Paragraph& paragraph,
                 const std::vector<RunSession::Choice>& choices);
  // Gold (1000000), the hero's parameters 1000 and 1001.
  void RefreshGoldTxt();
  void RefreshAttackTxt();
  void RefreshDefenceTxt();
  void ReInit() {}
  // The next step of the run.
  void OnNext();

  // The nodes; the run is begun; gold, attack and defence drawn.
  void DoStart() override;
  // Its listeners go on the bus with the window's own list, so they leave it when the window is
  // disabled or destroyed.
  void RegistListen() override;
  // Shows what the run told since the last frame.
  void winLogic(float delTime) override;

 private:
  void ShowParagraphs();
  void RefreshGoodsList(const BoxList& param);
  void fillList(engine::Node& content, const std::vector<Goods*>& goods);
  void OnChoose(size_t i);

  bool mFound = false;
  std::vector<engine::Handle<engine::Button>> mChoiceButtons;
  int32_t mChoiceEvtID = 0;
};

}  // namespace tl
