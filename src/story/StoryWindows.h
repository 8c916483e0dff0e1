// The windows a text run asks for, as the story player stands in for them: blank windows for the
// screens that have no template among the resources, so opening them is no error. What the run
// asks of the player there (the shop, the rescue offer, the end, an achievement) the story player
// takes from its run session, not from the windows.
#pragma once

namespace tl {

class BaseUIMgr;

// Registers a blank stand-in for every window a run and the start-up open. Before the first
// frame, so no window misses its template.
void InstallStoryWindows(BaseUIMgr& ui);

}  // namespace tl
