// The terminal front end, "terminal": the scene shown on an ncursesw screen as the list of texts
// and keyed controls of TerminalView.h, laid out by TerminalLines.h; the terminal's keys as input
// through TerminalControls.h; silent audio. It needs a terminal on stdin and stdout; without one it
// logs why and the engine runs headless.
#pragma once

namespace tl::engine {

// Makes the front end known to makeBackends as "terminal".
void registerTerminalBackends();

}  // namespace tl::engine
