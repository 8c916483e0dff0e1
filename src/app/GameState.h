// The game's process-wide state (game data, tables, run lists, the sleeping pool, caches, the
// bus) forgotten, so that a new engine in the same process starts the game afresh: a second run
// of the text front, a test.
#pragma once

namespace tl {

void resetGameState();

}  // namespace tl
