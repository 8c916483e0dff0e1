// Helpers of the start-up and menu tests: the game on the test pack played through its windows,
// the scene paths of the layers, the prompts on screen, and a save carried from one start of the
// game to the next.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/PromptBox.h"
#include "data/GlobalData.h"
#include "engine/DataFolder.h"
#include "engine/HeadlessBackends.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "ui/ScreenTestSupport.h"

namespace tl::testing {

inline const std::string kMain = kMiddle + "MainUI/";

// The game on the test pack; with a save, that save is the player's when the game starts.
inline std::unique_ptr<GameDriver> startGame(const std::optional<SavedGame>& save = {},
                                             const std::function<void()>& more = {}) {
  return std::make_unique<GameDriver>(TL_PACK_RESOURCES, [&] {
    if (save) save->putInto(engine::dataFolder());
    if (more) more();
  });
}

// Quits the way a player quits: the quit writes the save.
inline SavedGame quit(GameDriver& game) {
  game.engine().quit();
  game.step();
  return SavedGame::of(game);
}

// Lets every prompt fade away.
inline void waitTipsOut(GameDriver& game) {
  game.advance(2);
}

}  // namespace tl::testing

namespace tl::testing {

// A log line of any level holds the text.
inline bool logged(GameDriver& game, std::string_view text) {
  for (const auto& line : game.log().entries())
    if (line.message.find(text) != std::string::npos) return true;
  return false;
}

// The game started by a player who agreed to the terms before, at the main menu once loading has
// ended and the player entered without the store login; `more` runs before the first frame.
inline std::unique_ptr<GameDriver> atMainMenu(const std::optional<SavedGame>& save = {},
                                              const std::function<void()>& more = {}) {
  auto game = startGame(save, [&] {
    GlobalData::Ins().Agreet = true;
    if (more) more();
  });
  game->advance(3.1);
  game->click(kMain + "Btn_OtherP");
  return game;
}

}  // namespace tl::testing
