// Text colours on a terminal: the nearest of the terminal's own colours to a colour of the scene.
// Terminals offer 8 or 16 standard colours (whose exact shades vary; xterm's are assumed) or the
// xterm 256-colour palette, whose colours from 16 on are fixed (a 6×6×6 cube and 24 greys).
#pragma once

#include "engine/Color.h"

namespace tl::engine {

// The palette index nearest to the colour (alpha ignored) among `colorCount` colours: 8, 16, or
// 256 and more (then only the fixed colours 16-255 are used). Fewer than 8 gives 0.
int nearestTerminalColor(const Color& color, int colorCount);

// The colour a text is drawn in: the nearest palette index, or -1 (the terminal's own foreground)
// for colours too dark to read on a dark background, which light terminals also show well.
int terminalTextColor(const Color& color, int colorCount);

}  // namespace tl::engine
