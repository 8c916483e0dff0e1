// The events of a world as a Graphviz graph: one node per event reached from the world's start
// and death events, and an edge for every way the story goes on, labelled with its form (an event
// list, a round gate, a group draw, the rescue or the death, a choice's caption, a condition's
// branch). Round draws go through one node of the world's round pool, group draws through one
// node per group, and the death event is reached from a node for a life at 0.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

// The DOT text of the world's graph; empty, with the reason in error, for a world the tables do
// not hold. The tables and the event registry must be loaded.
std::string WorldGraphDot(int32_t world, std::string& error);

}  // namespace tl
