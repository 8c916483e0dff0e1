#include "lint/LintRuns.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "data/RowCells.h"
#include "lint/ContentLint.h"
#include "story/StoryPlayer.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"

namespace tl {

namespace {

// Runs that did not end are reported by cause, each with the first run that showed it.
constexpr size_t kShownCauses = 5;

// The director's reports of a draw that found nothing to draw.
bool IsFailedDraw(const std::string& error) {
  return error.find("无可随机事件") != std::string::npos ||
         error.find("没有可执行的下一事件") != std::string::npos;
}

}  // namespace

std::vector<LintWorld> LoadedWorlds() {
  std::vector<LintWorld> worlds;
  const ExcelTools::Page* rows = ExcelTools::getPageData(ExcelPageName::WorldData, true);
  if (!rows) return worlds;
  for (const UniversData& row : *rows) {
    LintWorld world{row.getID(), rowcells::stringOr(&row, "worldEvtName"), {}};
    if (const ExcelTools::Page* events = ExcelTools::getPageData(world.mPage, true))
      for (const UniversData& evt : *events) world.mDialogs.push_back(evt.getID());
    worlds.push_back(std::move(world));
  }
  return worlds;
}

WorldCoverage PlayWorld(const LintOptions& options, const LintWorld& world) {
  WorldCoverage coverage;
  coverage.mWorld = world.mID;
  coverage.mPage = world.mPage;
  coverage.mEvents = static_cast<int32_t>(world.mDialogs.size());
  std::vector<std::pair<std::string, std::string>> causes;  // message, the first run showing it
  std::vector<std::string> logged;                          // the game's error reports, each once
  for (const bool genes : {true, false}) {
    for (int32_t seed = 1; seed <= options.mRuns; ++seed) {
      StoryOptions story;
      story.mWorld = world.mID;
      story.mSeed = static_cast<uint64_t>(seed);
      story.mAllGenes = genes;
      story.mAuto = true;
      story.mResources = options.mResources;
      story.mMaxSteps = options.mMaxSteps;
      std::ostringstream quiet;
      std::istringstream noInput;
      const StoryOutcome outcome = StoryPlayer::Play(story, quiet, noInput, quiet);
      ++coverage.mRuns;
      coverage.mReached.insert(outcome.mShown.begin(), outcome.mShown.end());
      coverage.mDeaths += outcome.mDied ? 1 : 0;
      coverage.mRescues += outcome.mRescues;
      if (genes) {
        coverage.mGeneDeaths += outcome.mDied ? 1 : 0;
        coverage.mGeneRescueOffers += outcome.mRescueOffers;
      }
      if (outcome.mStatus == StoryOutcome::Status::Ended) {
        ++coverage.mEnded;
        ++coverage.mEndings[outcome.mEnding != 0 ? std::to_string(outcome.mEnding)
                                                 : fmt::format("事件 {}", outcome.mEndEvent)];
      } else if (causes.size() < kShownCauses &&
                 std::none_of(causes.begin(), causes.end(),
                              [&](const auto& cause) { return cause.first == outcome.mMessage; })) {
        causes.emplace_back(outcome.mMessage,
                            fmt::format("（例如种子 {}{}）", seed, genes ? "，基因全开" : ""));
      }
      for (const std::string& error : outcome.mErrors)
        if (std::find(logged.begin(), logged.end(), error) == logged.end()) logged.push_back(error);
    }
  }
  const int32_t notEnded = coverage.mRuns - coverage.mEnded;
  if (notEnded > 0)
    coverage.mErrors.push_back(fmt::format("{}：{} 局没有结束", world.mPage, notEnded));
  if (coverage.mGeneDeaths > 0 && coverage.mGeneRescueOffers == 0)
    coverage.mErrors.push_back(
        fmt::format("{}：基因全开的跑局死了 {} 次，一次也没有得到时光回溯（死亡事件要写 "
                    "[-3|1|放弃事件|回溯事件]）",
                    world.mPage, coverage.mGeneDeaths));
  for (const auto& [cause, run] : causes)
    coverage.mErrors.push_back(world.mPage + "：" + cause + run);
  for (const std::string& error : logged)
    coverage.mErrors.push_back(world.mPage +
                               (IsFailedDraw(error) ? "：抽取失败：" : "：跑局中报错：") + error);
  for (const int32_t id : world.mDialogs)
    if (!coverage.mReached.contains(id)) coverage.mNotReached.push_back(id);
  return coverage;
}

void PrintCoverage(const WorldCoverage& c, std::ostream& out) {
  for (const std::string& error : c.mErrors) out << "错误：" << error << "\n";
  out << "世界 " << c.mWorld << "（" << c.mPage << "）：跑局 " << c.mRuns << "，结束 " << c.mEnded
      << "，死亡 " << c.mDeaths << "，回溯 " << c.mRescues << "，到达事件 "
      << (c.mEvents - static_cast<int32_t>(c.mNotReached.size())) << "/" << c.mEvents << "\n";
  out << "  结局：";
  if (c.mEndings.empty()) out << "无";
  bool first = true;
  for (const auto& [ending, runs] : c.mEndings) {
    out << (first ? "" : "，") << ending << " ×" << runs;
    first = false;
  }
  out << "\n";
  if (!c.mNotReached.empty()) {
    out << "  未到达：";
    for (size_t i = 0; i < c.mNotReached.size(); ++i) out << (i ? " " : "") << c.mNotReached[i];
    out << "\n";
  }
}

}  // namespace tl
