// The game's process-wide state (game data, tables, run lists, the sleeping pool, caches, the
// bus, the game the next application object builds) forgotten, so that a new engine in the same
// process starts afresh: a second run of the text front, a test.
#pragma once

namespace tl {

// Forgets the state in one order: the game data, then the tables it points into (their formula
// objects leave the bus as they go), the run lists, the resource caches, and last the bus's
// listeners and queued calls.
void resetGameState();

// Ends the process-wide state in the order of resetGameState on leaving its scope, so that nothing
// of the game is left for the destruction of static objects after main, whose order between files
// is not defined. The taleloom command holds one for the whole of main, after its engine is gone.
class GameStateEnd {
 public:
  GameStateEnd() = default;
  ~GameStateEnd() { resetGameState(); }
  GameStateEnd(const GameStateEnd&) = delete;
  GameStateEnd& operator=(const GameStateEnd&) = delete;
};

}  // namespace tl
