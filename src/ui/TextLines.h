// Lines of text in a list that grows from a template, as the goods details, the shop's offers
// and the use confirmation list a goods' properties: line i is the i-th child of the list, shown
// again, or a new copy of the template (the list's first child) when there are fewer; children
// beyond the lines are hidden. Copies are made once and kept, so showing another goods reuses
// them.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace tl {

void ShowTextLines(engine::Node& list, const engine::Node& templ,
                   const std::vector<std::string>& lines);

}  // namespace tl
