// GameRestart: puts a game built by buildGame back, between runs, to the state a fresh build has
// at its first frame, so that one build serves many runs (the content checker's): the tables,
// the configuration and the event registry stay as read; the windows, game roots, director,
// timers, logic objects, sleeping pool, game data, bus listeners, delayed broadcasts and web
// requests of the runs go, the dialog groups get back the order the build gave them, and the first
// frame's start-up (the game data, the first window, the menu music) is done again. The events'
// own counters are reset by the run's start, as in every run. The clock, the data folder, the
// preferences and the random source belong to whoever drives the engine (StoryGame puts them
// back).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/BroadcastMgr.h"

namespace tl::engine {
class Engine;
}  // namespace tl::engine

namespace tl {

class TxtGameWorldEvt;

class GameRestart {
 public:
  // Right after buildGame, before the first frame: remembers the bus and the dialog groups as the
  // build left them.
  GameRestart();

  // Ends what the frames since the build left and does the first frame's start-up again; the
  // caller then runs one frame, whose first fixed step begins the game as a fresh build's first
  // frame does.
  void restart(engine::Engine& engine);

 private:
  BroadcastMgr mBuiltBus;
  // Every dialog event in its group, in load order. A run's draws take events out and the next
  // run's start puts them back after the ones that stayed, so the lists are copied back whole.
  std::map<int32_t, std::vector<TxtGameWorldEvt*>> mBuiltGroups;
};

}  // namespace tl
