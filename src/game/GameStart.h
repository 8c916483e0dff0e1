// GameStart: the game the application object builds (AppGame). It registers the classes of the
// rules made by name, owns the event registry built from the event tables, and at the first
// frame builds the game data, opens the first window (the privacy terms until the player has
// agreed to them, then loading) and starts the menu music. When the game data did not load whole
// or the save could not be read, it tells the player so in prompts over the first window.
#pragma once

#include <memory>

#include "app/AppGame.h"
#include "rules/EventMgr.h"

namespace tl {

class GameStart : public AppGame {
 public:
  // The event registry, built from the event tables at the application's creation.
  std::unique_ptr<EventMgr> mEvtMgr;

  // How long the start-up warnings (game data not loaded whole, a save that could not be read)
  // stay still on screen before they fade.
  static constexpr float WarningSec = 10;

  void RegisterClasses() override;
  void BuildEvents(bool haveTables) override;
  void Start(bool haveTables) override;
};

}  // namespace tl
