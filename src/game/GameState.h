// The game's process-wide state (game data, tables, run lists, the sleeping pool, caches, the
// bus, the game the next application object builds) forgotten, so that a new engine in the same
// process starts afresh: a second run of the text front, a test.
#pragma once

namespace tl {

void resetGameState();

}  // namespace tl
