#include "lint/ContentLint.h"

#include <chrono>
#include <ostream>
#include <string_view>

#include <fmt/format.h>

#include "engine/TestDriver.h"
#include "game/GameBuild.h"
#include "game/GameState.h"
#include "lint/LintRuns.h"
#include "lint/TableCheck.h"

namespace tl {

namespace {

// The tables as the game loads them: load failures (logged) and the static checks.
std::vector<std::string> CheckLoadedTables(const std::filesystem::path& resources,
                                           std::vector<LintWorld>& worlds) {
  std::vector<std::string> errors;
  {
    engine::TestDriver game(resources, buildGame);
    game.step();
    for (const engine::MemoryLogSink::Entry& entry : game.log().entries())
      // Windows without a template are no content error: the text front stands in for them.
      if (entry.level == engine::LogLevel::Error &&
          entry.message.find("loadPrefab = null") == std::string::npos)
        errors.push_back("载入：" + entry.message);
    const std::vector<std::string> found = CheckTables();
    errors.insert(errors.end(), found.begin(), found.end());
    worlds = LoadedWorlds();
  }
  resetGameState();
  return errors;
}

}  // namespace

int RunLint(const LintOptions& options, std::ostream& out) {
  std::vector<LintWorld> worlds;
  std::vector<std::string> errors = CheckLoadedTables(options.mResources, worlds);
  for (const std::string& error : errors) out << "错误：" << error << "\n";
  out << "表格检查：" << errors.size() << " 个错误\n";
  size_t runErrors = 0;
  if (options.mRuns > 0) {
    const auto start = std::chrono::steady_clock::now();
    int64_t runs = 0;
    for (const LintWorld& world : worlds) {
      const WorldCoverage coverage = PlayWorld(options, world);
      runs += coverage.mRuns;
      runErrors += coverage.mErrors.size();
      PrintCoverage(coverage, out);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << "自动跑局：" << runs << " 局，用时 " << static_cast<int64_t>(seconds * 1000) << " 毫秒";
    if (runs > 0)
      out << "（每局约 " << static_cast<int64_t>(seconds * 1000000 / static_cast<double>(runs))
          << " 微秒）";
    out << "\n";
  }
  const size_t total = errors.size() + runErrors;
  out << (total == 0 ? std::string("没有内容错误") : fmt::format("内容错误共 {} 个", total))
      << "\n";
  return total == 0 ? 0 : 1;
}

}  // namespace tl
