// GameStart: the game the application object builds (AppGame). It registers the classes of the
// rules made by name, owns the event registry built from the event tables, and at the first
// frame builds the game data, opens the first window (the privacy terms until the player has
// agreed to them, then loading) and starts the menu music.
#pragma once

#include <memory>

#include "app/AppGame.h"
#include "rules/EventMgr.h"

namespace tl {

class GameStart : public AppGame {
 public:
  // The event registry, built from the event tables at the application's creation.
  std::unique_ptr<EventMgr> mEvtMgr;

  void RegisterClasses() override;
  void BuildEvents(bool haveTables) override;
  void Start(bool haveTables) override;
};

}  // namespace tl
