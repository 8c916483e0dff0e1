// The game data as the screens reach it on their own (at creation, first frame, each frame): none
// when the application runs without table files, or without an application at all (a template
// opened on its own). Such a start has no game data by design (it neither reads nor writes a
// save), so a screen then shows its template as it is instead of building game data from nothing.
#pragma once

#include "app/AppMgr.h"
#include "data/GlobalData.h"

namespace tl {

inline GlobalData* LoadedGameData() {
  const AppMgr* app = AppMgr::Ins();
  return app && app->haveTables() ? &GlobalData::Ins() : nullptr;
}

}  // namespace tl
