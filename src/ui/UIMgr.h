// UIMgr: the game's window manager. It becomes BaseUIMgr::Ins() unless one is set, gives the
// screens short ways to the layers and to the in-run windows, and moves between the main menu and
// a text run.
#pragma once

#include <memory>

#include "run/RunSession.h"
#include "ui/BaseUIMgr.h"

namespace tl {

class UIMgr : public BaseUIMgr {
 public:
  // The text-run test screen, or none.
  BaseWindow* getTxtGameUI() const;
  // The in-run screen, or none.
  BaseWindow* getGameUI() const;
  engine::Node* getMiddleLayer();
  engine::Node* getTopLayer();
  engine::Node* getNearestLayer();

  // Ends the run played on screen (its session), empties the current hero's run goods and builds
  // a fresh main menu in place of the old one, closing every middle-layer window opened after it.
  void BackToMain();
  // The run played on screen: made by the attribute screen's start (NewRunSession, which ends any
  // earlier one) and ended by BackToMain; none between runs. The run's screens drive it.
  RunSession* GetRunSession() const { return mRunSession.get(); }
  RunSession& NewRunSession();
  // Opens the in-run screen with the run music; builds a fresh text-run scene when there is no
  // game root (or, with needDelCurRoot, instead of the current one) and starts its director with
  // the current hero and world.
  void ShowTxtGame(bool needDelCurRoot);

 protected:
  void onCreate() override;

 private:
  std::unique_ptr<RunSession> mRunSession;
};

}  // namespace tl
