/*
 * Keeps one table of layer names for the whole process, which can be read by index, searched by
 * name and renamed at run time.
 */
#include "engine/Layers.h"

#include <array>

#include <fmt/format.h>

#include "engine/Log.h"

namespace tl::engine {

namespace {

// Built on first use, so static objects elsewhere can already call it. Slots not set here stay
// empty.
std::array<std::string, kLayerCount>& names() {
  static std::array<std::string, kLayerCount> table = [] {
    std::array<std::string, kLayerCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}

}  // namespace

const std::string& layerName(int index) {
  static const std::string none;
  if (index < 0 || index >= kLayerCount) return none;
  return names()[static_cast<size_t>(index)];
}

int layerIndex(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match one of them, at
  // first layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void setLayerName(int index, std::string name) {
  if (index < 0 || index >= kLayerCount) {
    log(LogLevel::Error, fmt::format("setLayerName: layer {} is outside 0-31", index));
    return;
  }
  names()[static_cast<size_t>(index)] = std::move(name);
}

}  // namespace tl::engine
