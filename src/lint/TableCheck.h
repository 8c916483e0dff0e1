// TableCheck: the static checks of the content tables, on the game data as it was loaded: every
// id a table names exists, every successor entry has a length its form allows, every group draw
// names a group with events and no group spans two worlds, every world's start events and death
// event exist and an end can be reached from them, and nothing of the content runs in a ring.
#pragma once

#include <string>
#include <vector>

namespace tl {

// The content errors, each naming the page and the id; empty when there are none. The tables,
// the event registry and GlobalData must be loaded.
std::vector<std::string> CheckTables();

// The rings among the tables, each once with its ids in order and the page and id of its
// smallest member: formulas that read themselves through formulas (source kind Calculate),
// custom parameters whose connections ("conneceID") lead back to them, and automatic formulas
// whose write (through the written parameter's connections and broadcasts) starts them again.
// Needs the tables only. CheckTables reports these too.
std::vector<std::string> CheckRings();

}  // namespace tl
