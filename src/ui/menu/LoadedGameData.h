// The game data as the menu windows reach it: none when the application runs without table files
// (or when there is no application, as for a template opened on its own). Such a start has no
// game data by design (it neither reads nor writes a save), so the windows show their template as
// it is instead of building game data from nothing.
#pragma once

#include "app/AppMgr.h"
#include "data/GlobalData.h"

namespace tl {

inline GlobalData* LoadedGameData() {
  const AppMgr* app = AppMgr::Ins();
  return app && app->haveTables() ? &GlobalData::Ins() : nullptr;
}

}  // namespace tl
