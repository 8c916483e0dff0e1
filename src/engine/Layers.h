// The 32 node layers and their names. A layer tags nodes for grouping (the game keeps actors by
// layer); it has no effect on drawing order or hit testing, which follow the tree.
#pragma once

#include <string>
#include <string_view>

namespace tl::engine {

inline constexpr int kLayerCount = 32;

// The name of a layer; empty for an unnamed layer or an index outside 0-31. Named from the start:
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
const std::string& layerName(int index);
// The index of a named layer, or -1.
int layerIndex(std::string_view name);
// Names a layer; an index outside 0-31 is refused (logged).
void setLayerName(int index, std::string name);

}  // namespace tl::engine
