/*
 * Parses the command line, merges it with the settings file and the environment, and then either
 * serves HTTP in the foreground or runs one gift or seed command on the same configured store. Bad
 * arguments are refused before a store is opened, so they change nothing in it. Serving checks the
 * keys and the address, opens the store, blocks the stop signals and only then makes the server.
 * Say writes to stderr, while the gift list goes to stdout and can be piped.
 */
#include "ServerCommand.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/rand.h>
#include <pthread.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "Ids.h"
#include "OpenStore.h"
#include "Service.h"
#include "Settings.h"
#include "engine/DataFolder.h"
#include "engine/ProgramFolders.h"

namespace tl::server {
namespace {

namespace fs = std::filesystem;

// Returned for faults in the arguments or the settings; kStartError is for a store that fails or a
// port that cannot be bound.
constexpr int kUsageError = 2;
constexpr int kStartError = 1;

void Say(std::string_view text) {
  fmt::print(stderr, "taleloom-server: {}\n", text);
}

// The settings file read without --config: the one beside the executable (a build folder), else
// the installed copy in PREFIX/share/taleloom-server/; none when neither is there.
fs::path DefaultSettingsFile() {
  // With an error code, is_regular_file does not throw: a candidate that cannot be examined counts
  // as absent and the next one is tried.
  std::error_code ec;
  const fs::path exe = tl::engine::executableFolder();
  for (const fs::path& candidate :
       {exe / "taleloom-server.conf",
        exe / ".." / "share" / "taleloom-server" / "taleloom-server.conf"})
    if (fs::is_regular_file(candidate, ec)) return candidate;
  return {};
}

struct Options {
  std::string config;
  std::string listen;
  std::string store;
  std::string redis;
};

// The settings: the file, the environment, then the command line. False after saying why.
bool LoadSettings(const Options& options, Settings& settings) {
  std::string error;
  // A missing default file is no error and leaves the settings as they came in, but a file that
  // was named or found has to read without a fault.
  if (!options.config.empty()) {
    if (!ReadSettingsFile(options.config, settings, error)) {
      Say(error);
      return false;
    }
  } else if (const fs::path found = DefaultSettingsFile(); !found.empty()) {
    if (!ReadSettingsFile(found.string(), settings, error)) {
      Say(error);
      return false;
    }
  }
  ApplyEnvironment(settings);
  // An empty string means the option was not given, so an empty --store cannot clear a store that
  // the file or the environment set.
  if (!options.listen.empty()) settings.listen = options.listen;
  if (!options.store.empty()) settings.store = options.store;
  if (!options.redis.empty()) settings.redis = options.redis;
  return true;
}

// The store of the settings (the data folder's server.sqlite unless named); nullptr after
// saying why.
std::unique_ptr<Store> OpenConfiguredStore(Settings& settings) {
  if (settings.store.empty()) {
    // The game's own data folder ($TALELOOM_DATA, $XDG_DATA_HOME/taleloom, ~/.local/share/...).
    const fs::path folder = engine::resolveDataFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that exists already is no error for create_directories, so ec is set only when the
    // folder could not be made.
    if (ec) {
      Say(fmt::format("cannot create the data folder {}: {}", folder.string(), ec.message()));
      return nullptr;
    }
    // Written back into the caller's settings, which then name the store that is really in use.
    settings.store = "sqlite:" + (folder / "server.sqlite").string();
  }
  std::string error;
  std::unique_ptr<Store> store = OpenStore(settings.store, settings.redis, error);
  if (!store) Say(error);
  return store;
}

// Wall-clock seconds, to compare with the timestamps that clients send.
int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Seconds for the rate limiters, which measure elapsed time and must not jump when the wall clock
// is set.
double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The store is declared before the service that works on it, and so is destroyed after it; keep
// that order.
int Serve(Settings& settings) {
  // Both keys are required, because each endpoint is verified with one or the other.
  if (settings.leaderboardKey.empty() || settings.analyticsKey.empty()) {
    Say("no signing keys: set leaderboard_key and analytics_key in the settings file (--config) "
        "or TALELOOM_LEADERBOARD_KEY and TALELOOM_ANALYTICS_KEY");
    return kUsageError;
  }
  const auto address = ParseHostPort(settings.listen);
  if (!address) {
    Say(fmt::format("bad listen address \"{}\" (expected HOST:PORT)", settings.listen));
    return kUsageError;
  }
  std::unique_ptr<Store> store = OpenConfiguredStore(settings);
  if (!store) return kStartError;

  // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
  // (the server's workers are made after this) has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed raises SIGPIPE, which by default ends the
  // process; when it is ignored, the write just returns an error.
  std::signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  Service service(*store, settings, UnixNow, SteadyNow);
  service.Install(server);
  int port = address->port;
  // With port 0 the system chooses, and the returned number is the one the log line shows. A
  // failed bind leaves port at zero or below on either branch, so one test covers both.
  if (port == 0) {
    port = server.bind_to_any_port(address->host);
  } else if (!server.bind_to_port(address->host, port)) {
    port = -1;
  }
  if (port <= 0) {
    Say(fmt::format("cannot listen on {}", settings.listen));
    return kStartError;
  }
  Say(fmt::format("listening on {}:{}", address->host, port));

  std::atomic<bool> stopping = false;
  std::thread watcher([&] {
    int signal = 0;
    // sigwait takes the blocked signal as a plain return value, so stop() runs on an ordinary
    // thread and not inside a signal handler, where little may be called.
    sigwait(&stopSignals, &signal);
    stopping = true;
    server.stop();
  });
  const bool served = server.listen_after_bind();
  // If listening ended by itself, the watcher still sits in sigwait and the join would hang. This
  // signal wakes it; being blocked in that thread, it is consumed there and does not kill the
  // process.
  if (!stopping) pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  if (!served && !stopping) {
    Say("the server stopped on an error");
    return kStartError;
  }
  Say("stopped");
  return 0;
}

// The length is counted in bytes: a Chinese character usually takes three in UTF-8, so 64 bytes
// hold 21 of them. The lambda takes unsigned char because isspace and iscntrl are undefined for
// negative values.
bool ValidCode(const std::string& code) {
  return !code.empty() && code.size() <= 64 &&
         std::none_of(code.begin(), code.end(),
                      [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
}

// At most nine digits without a leading zero gives 1 to 999999999, which fits a 32-bit integer:
// "20000" passes, while "0", "007" and "-5" do not.
bool ValidReward(const std::string& reward) {
  return !reward.empty() && reward.size() <= 9 && reward.front() != '0' &&
         std::all_of(reward.begin(), reward.end(), [](unsigned char c) { return std::isdigit(c); });
}

uint32_t RandomNumber() {
  std::array<unsigned char, 4> bytes{};
  RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         bytes[3];
}

// The named rivals a fresh leaderboard starts with, in the range of achievement points a player
// gathers in the first worlds.
std::vector<SeedPlayer> Rivals() {
  const std::vector<std::pair<const char*, int64_t>> rivals = {
      {"山村的阿禾", 86}, {"守灯人老郑", 78},   {"雾川渡客", 71},   {"药铺小满", 65},
      {"云门弃徒", 59},   {"青石巷的猫", 52},   {"迟到的书生", 47}, {"铜镜里的人", 40},
      {"寻路者柳七", 34}, {"雪魄草采药人", 27}, {"河边说书人", 19}, {"初入轮回", 12},
  };
  // Reached over the past twelve days, the best earliest.
  const int64_t start = UnixNow() - 12 * 86400;
  std::vector<SeedPlayer> players;
  for (const auto& [name, score] : rivals) {
    // The size is read before the push, so it is the rival's position: the first gets start
    // itself, twelve days ago, and the twelfth gets start plus eleven days, one day ago.
    players.push_back({name, score, start + static_cast<int64_t>(players.size()) * 86400});
  }
  return players;
}

std::vector<SeedPlayer> GeneratedPlayers(int64_t count) {
  std::vector<SeedPlayer> players;
  // The range check on --players keeps count at 1 or more, so the cast cannot wrap. The whole list
  // is held in memory before it goes to the store.
  players.reserve(static_cast<size_t>(count));
  const int64_t now = UnixNow();
  for (int64_t i = 0; i < count; ++i) {
    // One draw supplies all three values: 1234567 gives a nickname ending in 4567, a score of 75
    // (from the bits above 14) and a time 9645 seconds ago (from the bits above 7). Scores run
    // from 0 to 99 and times lie within the last 30 days.
    const uint32_t draw = RandomNumber();
    players.push_back({fmt::format("轮回者{:04}", draw % 10000), (draw >> 14) % 100,
                       now - static_cast<int64_t>((draw >> 7) % (30 * 86400))});
  }
  return players;
}

}  // namespace

int RunServerCommand(int argc, char** argv, const std::string& version) {
  CLI::App app{
      "taleloom-server: the game's leaderboard, analytics and player-data service.\n"
      "Serves in the foreground (logs to stderr; SIGTERM or SIGINT stop it) unless a command is "
      "given."};
  // Lets --store and the other main options also stand after a subcommand. Subcommands inherit
  // this setting when they are added, so it has to come first.
  app.fallthrough();
  app.set_version_flag("--version", version);
  Options options;
  app.add_option("--listen", options.listen,
                 "HOST:PORT to listen on (default 127.0.0.1:8650; "
                 "port 0 picks a free port)");
  app.add_option("--store", options.store,
                 "sqlite:FILE (default: server.sqlite in the data folder) or postgresql://...");
  app.add_option("--redis", options.redis, "redis://... for the ranking beside PostgreSQL");
  app.add_option("--config", options.config,
                 "settings file (default: taleloom-server.conf beside the executable, else "
                 "../share/taleloom-server/taleloom-server.conf from it)");

  CLI::App* gift = app.add_subcommand("gift", "gift codes players redeem");
  // A bare "gift" is a parse error, so past the parse a gift command is either add or list.
  gift->require_subcommand(1);
  CLI::App* giftAdd = gift->add_subcommand("add", "add a gift code (or change one)");
  std::string code;
  std::string reward;
  int64_t uses = 1;
  giftAdd->add_option("CODE", code, "the code players type (no spaces)")->required();
  giftAdd->add_option("REWARD", reward, "the reward's id in the game's reward table")->required();
  giftAdd->add_option("--uses", uses, "how many players may redeem it (default 1)")
      ->check(CLI::Range(int64_t{1}, int64_t{1000000000}));
  CLI::App* giftList = gift->add_subcommand("list", "list the gift codes and their uses left");

  CLI::App* seed = app.add_subcommand("seed", "put players on the leaderboard");
  bool rivals = false;
  int64_t generated = 0;
  auto* rivalsFlag = seed->add_flag("--rivals", rivals, "the named rivals (once)");
  // Giving both --rivals and --players is a parse error, so the code below can test rivals alone
  // to choose between them.
  seed->add_option("--players", generated, "N generated players, for benchmarks")
      ->check(CLI::Range(int64_t{1}, int64_t{100000000}))
      ->excludes(rivalsFlag);

  // CLI11 reports --help and --version as exceptions derived from ParseError, so their handlers
  // stand first; after the general one they would end as usage errors.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    Say(e.what());
    Say("see taleloom-server --help");
    return kUsageError;
  }

  Settings settings;
  if (!LoadSettings(options, settings)) return kUsageError;

  // A subcommand converts to true when it was on the command line.
  if (*giftAdd) {
    if (!ValidCode(code)) {
      Say(fmt::format("bad gift code \"{}\": one word, no spaces", code));
      return kUsageError;
    }
    if (!ValidReward(reward)) {
      Say(fmt::format("bad reward \"{}\": the id of a reward of the game's table, e.g. 20000",
                      reward));
      return kUsageError;
    }
  }
  // The range of --players starts at 1, so 0 can only mean that it was not given.
  if (*seed && !rivals && generated == 0) {
    Say("seed needs --rivals or --players N");
    return kUsageError;
  }
  if (!*gift && !*seed) return Serve(settings);

  std::unique_ptr<Store> store = OpenConfiguredStore(settings);
  if (!store) return kStartError;
  try {
    if (*giftAdd) {
      store->AddGiftCode({code, reward, uses});
      Say(fmt::format("gift code {} gives reward {} to {} player(s)", code, reward, uses));
    } else if (*giftList) {
      for (const GiftCode& each : store->GiftCodes()) {
        // Tab-separated, one code per line, for scripts; codes added here hold no whitespace that
        // could split a column.
        fmt::print("{}\t{}\t{}\n", each.code, each.reward, each.usesLeft);
      }
    } else if (rivals) {
      // Adding the rivals a second time is reported but still exits with 0, so a setup script can
      // repeat it.
      const bool added = store->SeedPlayersOnce("rivals", Rivals());
      Say(added ? "added the rivals" : "the rivals are there already");
    } else {
      // The measured time includes drawing the players as well as storing them.
      const auto started = std::chrono::steady_clock::now();
      store->SeedPlayers(GeneratedPlayers(generated));
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      Say(fmt::format("added {} players in {:.1f} s", generated, seconds));
    }
  } catch (const std::exception& e) {
    Say(fmt::format("store fault: {}", e.what()));
    return kStartError;
  }
  return 0;
}

}  // namespace tl::server
