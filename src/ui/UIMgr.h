// UIMgr: the game's window manager. It becomes BaseUIMgr::Ins() unless one is set, and gives the
// screens short ways to the layers and to the in-run windows.
#pragma once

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

 protected:
  void onCreate() override;
};

}  // namespace tl
