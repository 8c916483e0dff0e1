// taleloom: starts the game on its resources and a writable data folder, in a window, a terminal
// or headless. Exit status: 0 after a normal quit (or a script that ran to its end), 1 when the
// game cannot start, a script line fails or an error stopped the game (it still quits the normal
// way, see playToTheEnd), 2 for a bad command line.
//
// Two subcommands serve content authors and never touch the player's data: `story` plays one run
// in plain text (0: the run ended, 1: it did not, 2: bad options) and `lint` checks the tables
// and plays automatic runs (0: no content error, 1: content errors, 2: bad options).
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

#include <fmt/format.h>

#include "app/AppClasses.h"
#include "engine/Backends.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/FrameSaver.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/ProgramFolders.h"
#include "engine/Random.h"
#include "engine/WindowModule.h"
#include "engine/terminal/TerminalBackends.h"
#include "game/GameBuild.h"
#include "game/GameState.h"
#include "lint/ContentLint.h"
#include "story/StoryCommand.h"
#include "story/StoryPlayer.h"
#include "taleloom_version.h"
#include "ui/UiScript.h"

namespace {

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

// Draws through another renderer and logs, once, how long after the program's start the first
// frame was drawn.
class FirstFrameLog : public tl::engine::Renderer {
 public:
  FirstFrameLog(std::unique_ptr<tl::engine::Renderer> renderer, std::string frontEnd)
      : mRenderer(std::move(renderer)), mFrontEnd(std::move(frontEnd)) {}

  void render(const tl::engine::Scene& scene) override {
    mRenderer->render(scene);
    if (mDrawn) return;
    mDrawn = true;
    tl::engine::log(tl::engine::LogLevel::Info,
                    fmt::format("taleloom: first frame drawn {:.1f} ms after the start (--ui {})",
                                tl::engine::secondsSinceStart() * 1000, mFrontEnd));
  }
  int screenWidth() const override { return mRenderer->screenWidth(); }
  int screenHeight() const override { return mRenderer->screenHeight(); }
  void setFullScreen(bool fullScreen) override { mRenderer->setFullScreen(fullScreen); }

 private:
  std::unique_ptr<tl::engine::Renderer> mRenderer;
  std::string mFrontEnd;
  bool mDrawn = false;
};

// The front end when none is asked for: a window when a display is there, else the terminal when
// the game runs in one, else headless. A script draws off-screen so its shots need no display.
std::string defaultFrontEnd(bool scripted) {
  if (scripted) return "window-offscreen";
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return "window";
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return "terminal";
  return "none";
}

std::optional<std::string> readText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The options of `taleloom story` as typed.
struct StoryArgs {
  int world = 0;
  std::optional<int> hero;
  std::optional<uint64_t> seed;
  std::string points;
  std::string genes = "none";
  std::string choices;
  bool autoPick = false;
  std::string resources = tl::engine::defaultResourceFolder().string();
  bool ids = false;
  std::optional<int> from;
  std::vector<std::string> give;
  std::vector<std::string> set;
};

CLI::App* addStoryCommand(CLI::App& app, StoryArgs& args) {
  CLI::App* story = app.add_subcommand(
      "story", "Play one run of a world in plain text, as a content author playtests it");
  story->add_option("--world", args.world, "The world to play (its WorldData id)")->required();
  story->add_option("--hero", args.hero,
                    "The hero (its HeroParam id; default: the configuration's defaultHeroID); "
                    "a locked hero is unlocked for the run");
  story->add_option("--seed", args.seed,
                    "The seed of every random draw (default: a new one, printed at the top)");
  story->add_option("--points", args.points,
                    "body,iq,charm,luck: the 15 attribute points (default: spread at random as "
                    "the set-up screen's random button does)");
  story->add_option("--genes", args.genes, "all: unlock all of the hero's genes for the run")
      ->check(CLI::IsMember({"all", "none"}));
  story->add_option("--choices", args.choices,
                    "2,1,3: the numbers to pick, in order (then random picks)");
  story->add_flag("--auto", args.autoPick, "Pick at random (seeded) instead of reading stdin");
  story->add_option("--resources", args.resources, "The game's resource folder")
      ->check(CLI::ExistingDirectory);
  story->add_flag("--ids", args.ids, "Print the event id above each paragraph");
  story->add_option("--from", args.from,
                    "Start the story at this dialog event (after the run's start-up)");
  story
      ->add_option("--give", args.give,
                   "ID[:N]: give N (default 1) of a goods before the story begins: a run goods "
                   "to the hero, an account goods (an ending, a gene) to the account; repeatable")
      ->take_all()
      ->allow_extra_args(false);
  story
      ->add_option("--set", args.set,
                   "LOC=V: set a value location, written as the tables write it (e.g. "
                   "1003|-1|1011=50), before the story begins; repeatable")
      ->take_all()
      ->allow_extra_args(false);
  return story;
}

int runStory(const StoryArgs& args) {
  tl::StoryOptions options;
  options.mWorld = args.world;
  options.mHero = args.hero;
  options.mSeed = args.seed ? *args.seed : std::random_device{}();
  options.mAllGenes = args.genes == "all";
  options.mAuto = args.autoPick;
  options.mEchoTyped = !isatty(STDIN_FILENO);
  options.mResources = args.resources;
  std::string error;
  if (!args.points.empty() && !(options.mPoints = tl::ParsePoints(args.points, error))) {
    std::cerr << "taleloom story: " << error << "\n";
    return 2;
  }
  if (!args.choices.empty()) {
    auto choices = tl::ParseChoices(args.choices, error);
    if (!choices) {
      std::cerr << "taleloom story: " << error << "\n";
      return 2;
    }
    options.mChoices = std::move(*choices);
  }
  options.mShowIds = args.ids;
  options.mFrom = args.from;
  for (const std::string& give : args.give) {
    const auto goods = tl::ParseGive(give, error);
    if (!goods) {
      std::cerr << "taleloom story: " << error << "\n";
      return 2;
    }
    options.mGive.push_back(*goods);
  }
  for (const std::string& set : args.set) {
    auto setting = tl::ParseSetting(set, error);
    if (!setting) {
      std::cerr << "taleloom story: " << error << "\n";
      return 2;
    }
    options.mSet.push_back(std::move(*setting));
  }
  const tl::StoryOutcome outcome = tl::StoryPlayer::Play(options, std::cout, std::cin, std::cerr);
  std::cout.flush();
  if (!outcome.mMessage.empty()) std::cerr << "taleloom story: " << outcome.mMessage << "\n";
  return outcome.ExitCode();
}

// The options of `taleloom lint`.
struct LintArgs {
  std::string resources = tl::engine::defaultResourceFolder().string();
  int runs = tl::LintOptions{}.mRuns;
  std::optional<int> graph;
  std::string out;
};

CLI::App* addLintCommand(CLI::App& app, LintArgs& args) {
  CLI::App* lint =
      app.add_subcommand("lint", "Check the content tables and play automatic runs of every world");
  lint->add_option("--resources", args.resources, "The game's resource folder")
      ->check(CLI::ExistingDirectory);
  lint->add_option("--runs", args.runs,
                   fmt::format("Automatic runs per world, with all genes and again without "
                               "(default: {}; 0 checks the tables only)",
                               args.runs))
      ->check(CLI::Range(0, 100000));
  lint->add_option("--graph", args.graph,
                   "Write the events of this world (its WorldData id) as a Graphviz DOT graph "
                   "instead of checking");
  lint->add_option("--out", args.out, "The file the graph is written to (default: the output)")
      ->needs("--graph");
  return lint;
}

// Builds the game on the engine and plays it: the script's lines (its shots drawn by frameSaver;
// null when the front end cannot draw pictures), N frames, or until the player quits. The exit
// status of the command.
int play(tl::engine::Engine& game, const std::string& resources,
         std::optional<tl::UiScript>& script, const std::string& scriptFile,
         tl::engine::FakeClock& scriptClock, tl::ScriptInput* scriptInput,
         tl::engine::FrameSaver* frameSaver, int frames) {
  namespace engine = tl::engine;
  engine::Node* root = tl::buildGame(game);
  if (!root) {
    engine::log(engine::LogLevel::Error, std::string("taleloom: the resources in ") + resources +
                                             " hold no " + std::string(tl::AppRootTemplate) +
                                             " template");
    return 1;
  }
  if (script) {
    const tl::UiScript::Inject inject = [scriptInput](engine::InputEvent e) {
      scriptInput->inject(std::move(e));
    };
    tl::UiScript::Shot shot;
    if (frameSaver)
      shot = [&game, frameSaver](const std::filesystem::path& file, std::string& why) {
        if (frameSaver->saveFrame(game.scene(), file)) return true;
        why = "the picture could not be written (see the log)";
        return false;
      };
    std::string error;
    const bool ran = script->run(game, scriptClock, inject, shot, error);
    // Quit through the engine's normal path, as the player would.
    game.quit();
    game.runFrame();
    if (!ran) {
      std::cerr << "taleloom: --script " << scriptFile << ": " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (frames > 0) root->addComponent<FrameLimit>(frames);
  game.run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace engine = tl::engine;
  // The first local, so it goes last: the game's process-wide state ends here, in one order,
  // after the engine, whatever way main is left.
  const tl::GameStateEnd stateEnd;

  CLI::App app{"taleloom: a text-adventure role-playing game, played in Chinese"};
  app.set_version_flag("--version", "taleloom " TL_VERSION_TEXT);
  std::string resources = tl::engine::defaultResourceFolder().string();
  std::string dataDir;
  int frames = 0;
  std::string ui;
  std::string scriptFile;
  app.add_option("--resources", resources,
                 "The game's resource folder (default: " + resources + ")")
      ->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", dataDir,
                 "The writable data folder (default: $TALELOOM_DATA, else "
                 "$XDG_DATA_HOME/taleloom, else ~/.local/share/taleloom)");
  app.add_option("--frames", frames, "Run this many frames, then quit as the player would")
      ->check(CLI::Range(1, 1'000'000'000));
  app.add_option("--ui", ui,
                 "The front end: window, terminal, none (headless) or window-offscreen (drawn "
                 "in memory, for pictures without a display). Default: window with a display, "
                 "else terminal; window-offscreen with --script")
      ->check(CLI::IsMember({"window", "terminal", "none", "window-offscreen"}));
  app.add_option("--script", scriptFile,
                 "Play the lines of this file (open, click, type, key, wait, shot, expect-text) "
                 "under a fake clock, then quit")
      ->check(CLI::ExistingFile);
  StoryArgs storyArgs;
  CLI::App* story = addStoryCommand(app, storyArgs);
  LintArgs lintArgs;
  CLI::App* lint = addLintCommand(app, lintArgs);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (*story) return runStory(storyArgs);
  if (*lint) {
    tl::LintOptions options;
    options.mResources = lintArgs.resources;
    options.mRuns = lintArgs.runs;
    options.mGraph = lintArgs.graph;
    options.mOut = lintArgs.out;
    return tl::RunLint(options, std::cout);
  }
  std::optional<tl::UiScript> script;
  if (!scriptFile.empty()) {
    std::string error;
    const auto text = readText(scriptFile);
    if (text) script = tl::UiScript::parse(*text, error);
    if (!script) {
      std::cerr << "taleloom: --script " << scriptFile << ": "
                << (text ? error : std::string("cannot be read")) << "\n";
      return 2;
    }
  }
  if (ui.empty()) ui = defaultFrontEnd(script.has_value());
  engine::registerTerminalBackends();

  engine::setDataFolder(engine::resolveDataFolder(dataDir));
  const auto logFile = engine::dataFolder() / "logs" / "taleloom.log";
  if (!engine::standardLogSink().openFile(logFile))
    engine::log(engine::LogLevel::Warning, "taleloom: cannot write the log file " +
                                               logFile.string() + "; logging to stderr only");
  engine::prefs().setFile(engine::dataFolder() / "prefs");
  engine::prefs().load();
  if (ui.starts_with("window")) {
    const std::string why = engine::loadWindowModule(engine::windowModuleFile(), "taleloom");
    if (!why.empty()) {
      engine::log(engine::LogLevel::Error,
                  "taleloom: " + why + "; --ui terminal and --ui none do without it");
      return 1;
    }
  }

  // A script runs on the fake clock and adds its input after the device's own.
  engine::FakeClock scriptClock(engine::ticksFromLocalDate(2026, 1, 1, 12));
  // Its draws come from one seed too, so a script plays the same way every time.
  engine::SeededRandom scriptRandom(1);
  if (script) {
    engine::setWallClock(&scriptClock);
    engine::setRandomSource(&scriptRandom);
  }
  engine::Backends backends = std::move(*engine::makeBackends(ui));
  auto* frameSaver = dynamic_cast<engine::FrameSaver*>(backends.mRenderer.get());
  backends.mRenderer = std::make_unique<FirstFrameLog>(std::move(backends.mRenderer), ui);
  tl::ScriptInput* scriptInput = nullptr;
  if (script) {
    auto input = std::make_unique<tl::ScriptInput>(std::move(backends.mInput));
    scriptInput = input.get();
    backends.mInput = std::move(input);
  }

  // An error escaping the frames ends the game the normal way; the engine and with it the front
  // end go before it is shown, so the terminal is itself again.
  std::string failure;
  int status = 0;
  {
    engine::Engine game(resources, std::move(backends));
    status = tl::playToTheEnd(
        game,
        [&] {
          return play(game, resources, script, scriptFile, scriptClock, scriptInput, frameSaver,
                      frames);
        },
        failure);
  }
  if (!failure.empty() && ui == "terminal")
    std::cerr << "taleloom: stopped by an error: " << failure << " (see " << logFile.string()
              << ")\n";
  return status;
}
