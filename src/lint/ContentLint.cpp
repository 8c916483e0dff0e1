#include "lint/ContentLint.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <string_view>

#include <fmt/format.h>

#include "app/AppMgr.h"
#include "engine/TestDriver.h"
#include "game/GameBuild.h"
#include "game/GameState.h"
#include "lint/EventGraph.h"
#include "lint/LintRuns.h"
#include "lint/TableCheck.h"
#include "story/StoryPlayer.h"

namespace tl {

namespace {

// The tables as the game loads them: load failures (logged) and the static checks. A table file
// the game could not read whole is named, and nothing built from the tables is checked then: the
// rows it lacks would show as errors of the rows that name them, and the game itself writes no
// save on such tables.
std::vector<std::string> CheckLoadedTables(const std::filesystem::path& resources,
                                           std::vector<LintWorld>& worlds) {
  std::vector<std::string> errors;
  {
    engine::TestDriver game(resources, buildGame);
    game.step();
    // What the game found missing first (the files, pages and settings that keep it from
    // saving): what the load logged after them mostly follows from them.
    const std::vector<std::string> failures =
        AppMgr::Ins() ? AppMgr::Ins()->loadFailures() : std::vector<std::string>{};
    for (const std::string& failure : failures)
      errors.push_back(fmt::format("游戏数据没有完整读取：{}", failure));
    for (const engine::MemoryLogSink::Entry& entry : game.log().entries())
      // Windows without a template are no content error: the text front stands in for them.
      if (entry.level == engine::LogLevel::Error &&
          entry.message.find("loadPrefab = null") == std::string::npos)
        errors.push_back("载入：" + entry.message);
    if (!failures.empty()) {
      errors.emplace_back("表格没有完整读取，跳过表格检查和自动跑局");
    } else {
      try {
        const std::vector<std::string> found = CheckTables();
        errors.insert(errors.end(), found.begin(), found.end());
        worlds = LoadedWorlds();
      } catch (const std::exception& e) {
        errors.push_back(std::string("表格检查中断，跳过自动跑局：") + e.what());
        worlds.clear();
      }
    }
  }
  resetGameState();
  return errors;
}

int WriteGraph(const LintOptions& options, std::ostream& out) {
  std::string error;
  std::string dot;
  {
    engine::TestDriver game(options.mResources, buildGame);
    game.step();
    dot = WorldGraphDot(*options.mGraph, error);
  }
  resetGameState();
  if (dot.empty()) {
    std::cerr << "taleloom lint: " << error << "\n";
    return 2;
  }
  if (options.mOut.empty()) {
    out << dot;
    return 0;
  }
  std::ofstream file(options.mOut, std::ios::binary);
  file << dot;
  if (!file.flush()) {
    std::cerr << "taleloom lint: --out " << options.mOut.string() << ": cannot be written\n";
    return 2;
  }
  return 0;
}

}  // namespace

int RunLint(const LintOptions& options, std::ostream& out) {
  if (options.mGraph) return WriteGraph(options, out);
  std::vector<LintWorld> worlds;
  std::vector<std::string> errors = CheckLoadedTables(options.mResources, worlds);
  for (const std::string& error : errors) out << "错误：" << error << "\n";
  out << "表格检查：" << errors.size() << " 个错误\n";
  size_t runErrors = 0;
  if (options.mRuns > 0) {
    const auto start = std::chrono::steady_clock::now();
    int64_t runs = 0;
    // The game is built once and restarted for every run.
    auto game = std::make_unique<StoryGame>(options.mResources);
    for (const LintWorld& world : worlds) {
      try {
        const WorldCoverage coverage = PlayWorld(options, world, *game);
        runs += coverage.mRuns;
        runErrors += coverage.mErrors.size();
        PrintCoverage(coverage, out);
        PrintStatistics(world, coverage, out);
        for (const DeadlyChoice& choice : world.mDeadly)
          if (const std::string text = DeadlyChoiceText(choice, coverage.mLifeAtChoice);
              !text.empty())
            out << "注意：" << text << "\n";
      } catch (const std::exception& e) {
        // The world's runs stop here; the other worlds still play, on a game built again.
        game.reset();
        game = std::make_unique<StoryGame>(options.mResources);
        out << "错误：" << world.mPage << "：自动跑局中断：" << e.what() << "\n";
        ++runErrors;
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << "自动跑局：" << runs << " 局，用时 " << static_cast<int64_t>(seconds * 1000) << " 毫秒";
    if (runs > 0 && seconds > 0)
      out << "（每秒 " << static_cast<int64_t>(static_cast<double>(runs) / seconds) << " 局）";
    out << "\n";
  }
  const size_t total = errors.size() + runErrors;
  out << (total == 0 ? std::string("没有内容错误") : fmt::format("内容错误共 {} 个", total))
      << "\n";
  return total == 0 ? 0 : 1;
}

}  // namespace tl
