// What the screen tests share: the scene paths of the window layers, the window manager, the
// prompts on screen, whether a node is shown, and a save carried from one start of the game to
// the next.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/PromptBox.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "ui/UIMgr.h"

namespace tl::testing {

inline const std::string kMiddle = "AppRoot/UIRoot/UIMiddle/";
inline const std::string kTop = "AppRoot/UIRoot/UITop/";
inline const std::string kNearest = "AppRoot/UIRoot/UINearest";

inline UIMgr& ui() {
  return dynamic_cast<UIMgr&>(*BaseUIMgr::Ins());
}

// Whether the window manager holds the window of that name.
inline bool windowOpen(std::string_view window) {
  return ui().getDicWindow(window) != nullptr;
}

// The bytes of a save file, written into a data folder before the game there reads it.
struct SavedGame {
  std::string mBytes;

  static SavedGame of(const GameDriver& game) {
    std::ifstream in(game.save(), std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(in), {})};
  }
  void putInto(const std::filesystem::path& dataFolder) const {
    const auto file = dataFolder / "Resources/SaveFiles/Normal/PlayerData.bytes";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << mBytes;
  }
};

// The texts of the prompts showing now, top to bottom.
inline std::vector<std::string> tips(const GameDriver& game) {
  std::vector<std::string> texts;
  const engine::Node* layer = game.find(kNearest);
  if (!layer) return texts;
  for (size_t i = 0; i < layer->childCount(); ++i) {
    const engine::Node* node = layer->child(i);
    const PromptBox* box = node->getComponent<PromptBox>();
    if (!box || !box->isLive() || !node->activeInHierarchy()) continue;
    if (const engine::Text* text = box->mContent.get()) texts.push_back(text->text());
  }
  return texts;
}

// The node at the path (a trailing "/" allowed) is there and shown.
inline bool isOpen(const GameDriver& game, std::string_view path) {
  if (path.ends_with('/')) path.remove_suffix(1);
  const engine::Node* node = game.find(path);
  return node && node->activeInHierarchy();
}

}  // namespace tl::testing
