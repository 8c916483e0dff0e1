// TableCheck: the static checks of the content tables, on the game data as it was loaded: every
// id a table names exists, every successor entry has a length its form allows, every group draw
// names a group with events and no group spans two worlds, every world's start events and death
// event exist and an end can be reached from them.
#pragma once

#include <string>
#include <vector>

namespace tl {

// The content errors, each naming the page and the id; empty when there are none. The tables,
// the event registry and GlobalData must be loaded.
std::vector<std::string> CheckTables();

}  // namespace tl
