// taleloom: starts the game on its resources and a writable data folder. Exit status: 0 after a
// normal quit, 1 when the game cannot start, 2 for a bad command line.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app/AppClasses.h"
#include "engine/Backends.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "ui/UiClasses.h"

namespace {

constexpr const char* kRootTemplate = "Prefab/AppRoot";

// Asks the engine to quit, through its normal quit path, at the end of a given frame.
class FrameLimit : public tl::engine::Component {
 public:
  explicit FrameLimit(int frames) : mFrames(frames) {}

 protected:
  void update() override {
    if (engine().time().frameCount() >= mFrames) engine().quit();
  }

 private:
  int mFrames;
};

}  // namespace

int main(int argc, char** argv) {
  namespace engine = tl::engine;

  CLI::App app{"taleloom: a text-adventure role-playing game, played in Chinese"};
  std::string resources = TL_RESOURCES_DIR;
  std::string dataDir;
  int frames = 0;
  std::string ui = "none";
  app.add_option("--resources", resources,
                 "The game's resource folder (default: " + resources + ")")
      ->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", dataDir,
                 "The writable data folder (default: $TALELOOM_DATA, else "
                 "$XDG_DATA_HOME/taleloom, else ~/.local/share/taleloom)");
  app.add_option("--frames", frames, "Run this many frames, then quit as the player would")
      ->check(CLI::Range(1, 1'000'000'000));
  app.add_option("--ui", ui, "The front end: none (headless)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (ui != "none") {
    std::cerr << "taleloom: --ui " << ui
              << ": only the headless front end \"none\" exists yet; the window and terminal "
                 "front ends come later\n";
    return 2;
  }

  engine::setDataFolder(engine::resolveDataFolder(dataDir));
  const auto logFile = engine::dataFolder() / "logs" / "taleloom.log";
  if (!engine::standardLogSink().openFile(logFile))
    engine::log(engine::LogLevel::Warning, "taleloom: cannot write the log file " +
                                               logFile.string() + "; logging to stderr only");
  engine::prefs().setFile(engine::dataFolder() / "prefs");
  engine::prefs().load();

  engine::Engine game(resources, std::move(*engine::makeBackends(ui)));
  tl::registerAppClasses(game.registry());
  tl::registerUiClasses(game.registry());
  engine::Node* root = game.instantiate(kRootTemplate);
  if (!root) {
    engine::log(engine::LogLevel::Error, std::string("taleloom: the resources in ") + resources +
                                             " hold no " + kRootTemplate + " template");
    return 1;
  }
  if (frames > 0) root->addComponent<FrameLimit>(frames);
  game.run();
  return 0;
}
