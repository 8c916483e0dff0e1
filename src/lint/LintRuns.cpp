/*
 * Plays seeded runs of each world and turns their outcomes into coverage, statistics and content
 * errors. LoadedWorlds gathers what the tables say about a world. PlayWorld then runs the story
 * player on it, adds every outcome to one WorldCoverage and, once the runs are over, derives the
 * errors from the totals, the last of them through CheckLimits. The two print functions only read
 * that result. Endings are counted under text keys, and CheckLimits and the statistics table have
 * to build the same keys to find them.
 */
#include "lint/LintRuns.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "data/GoodsPrice.h"
#include "data/RowCells.h"
#include "lint/ContentLint.h"
#include "story/StoryPlayer.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"

namespace tl {

namespace {

// Runs that did not end are reported by cause, each with the first run that showed it.
constexpr size_t kShownCauses = 5;
// Causes of death and repeated events listed, the most frequent first.
constexpr size_t kShownWorst = 5;

// 7 of 200 gives "3.5%". With no runs to divide by, the result is a dash instead of a division by
// zero.
std::string percent(int32_t part, int32_t whole) {
  return whole > 0 ? fmt::format("{:.1f}%", 100.0 * part / whole) : std::string("–");
}

// The text padded with spaces to the columns (a character beyond ASCII takes two), on the left
// or the right.
std::string pad(const std::string& text, size_t columns, bool right = false) {
  // Counts columns from the bytes of the UTF-8 text: an ASCII byte is one, a lead byte two, and
  // the continuation bytes between 0x80 and 0xBF none. "结局A" is thus five wide. A text wider than
  // the columns is returned uncut, without padding.
  size_t width = 0;
  for (const unsigned char c : text)
    if (c < 0x80)
      ++width;
    else if (c >= 0xC0)
      width += 2;
  const std::string spaces(width < columns ? columns - width : 0, ' ');
  return right ? spaces + text : text + spaces;
}

// Takes its own copy, so sorting leaves the caller's list in run order. With an even count the
// upper of the two middle values is returned: 1, 3, 5, 9 gives 5. An empty list gives 0.
int32_t median(std::vector<int32_t> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// "2905 ×12，2950 ×3": the most frequent first (ties by id), at most kShownWorst.
std::string worst(const std::map<int32_t, int32_t>& counts) {
  // The map hands the pairs over in id order and the stable sort keeps that order among equal
  // counts, which is what settles ties.
  std::vector<std::pair<int32_t, int32_t>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (size_t i = 0; i < sorted.size() && i < kShownWorst; ++i)
    text += fmt::format("{}{} ×{}", i ? "，" : "", sorted[i].first, sorted[i].second);
  return text.empty() ? std::string("无") : text;
}

// The events a run showed again, and those it showed twice in a row.
void countRepeats(const std::vector<int32_t>& paragraphs, RunStatistics& stats) {
  // Sets make a run count once per event, however often it came back. The paragraphs 5, 7, 5, 5
  // add one to both run counters and one to event 5 in both maps.
  std::set<int32_t> seen, again, inRow;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (!seen.insert(paragraphs[i]).second) again.insert(paragraphs[i]);
    if (i > 0 && paragraphs[i] == paragraphs[i - 1]) inRow.insert(paragraphs[i]);
  }
  if (!again.empty()) ++stats.mRepeatRuns;
  if (!inRow.empty()) ++stats.mTwiceInRowRuns;
  for (const int32_t id : again) ++stats.mRepeated[id];
  for (const int32_t id : inRow) ++stats.mInRow[id];
}

// The endings of a world: goods of type 2 whose "world" is its id, on any goods page.
std::vector<LintEnding> worldEndings(int32_t world, std::string& deathName) {
  std::vector<LintEnding> endings;
  const auto pages = ExcelTools::mExcelFilePageDic.find(ExcelPageName::Goods);
  if (pages == ExcelTools::mExcelFilePageDic.end()) return endings;
  for (const std::string& page : pages->second)
    if (const ExcelTools::Page* rows = ExcelTools::getPageData(page, true))
      for (const UniversData& row : *rows) {
        // Looked up before the filter below, because the death achievement's row need not be an
        // ending of this world. Without such a row deathName stays as the caller passed it.
        if (row.getID() == GoodsPrice::DeadAchieveID) deathName = rowcells::stringOr(&row, "name");
        if (!row.HaveInt("type") || row.GetInt("type") != 2 || !row.HaveInt("world") ||
            row.GetInt("world") != world)
          continue;
        endings.push_back({row.getID(), rowcells::stringOr(&row, "name"),
                           row.HaveInt("hidden") && row.GetInt("hidden") == 1});
      }
  return endings;
}

// The director's reports of a draw that found nothing to draw.
bool IsFailedDraw(const std::string& error) {
  // Recognised by the wording of the message, so these two phrases have to match what the reports
  // say. A message that matches neither is still reported, only under the general prefix.
  return error.find("无可随机事件") != std::string::npos ||
         error.find("没有可执行的下一事件") != std::string::npos;
}

}  // namespace

std::vector<LintWorld> LoadedWorlds() {
  std::vector<LintWorld> worlds;
  const ExcelTools::Page* rows = ExcelTools::getPageData(ExcelPageName::WorldData, true);
  if (!rows) return worlds;
  for (const UniversData& row : *rows) {
    LintWorld world{row.getID(), rowcells::stringOr(&row, "worldEvtName"), {}, {}, {}, {}};
    // Takes every row of the page, reached or not; PlayWorld later compares this list with what
    // the runs showed.
    if (const ExcelTools::Page* events = ExcelTools::getPageData(world.mPage, true))
      for (const UniversData& evt : *events) world.mDialogs.push_back(evt.getID());
    world.mEndings = worldEndings(world.mID, world.mDeathName);
    world.mDeadly = FindDeadlyChoices(world.mPage, rowcells::intOr(&row, "deadEvt", -1));
    worlds.push_back(std::move(world));
  }
  return worlds;
}

void CheckLimits(const LintWorld& world, WorldCoverage& coverage) {
  const RunHalf& genes = coverage.mStats.mWithGenes;
  // The flag is stored because PrintStatistics reports whether the limits were applied. Returning
  // here also keeps the divisions below away from a count of zero.
  coverage.mLimitsApplied = genes.mRuns >= kLimitRuns;
  if (!coverage.mLimitsApplied) return;
  for (const LintEnding& ending : world.mEndings) {
    if (ending.mHidden) continue;
    // An ending no run reached has no entry in the map and counts as 0 runs, which is below the
    // lower limit and therefore an error.
    const auto it = genes.mEndings.find(std::to_string(ending.mID));
    const int32_t runs = it == genes.mEndings.end() ? 0 : it->second;
    const double share = static_cast<double>(runs) / genes.mRuns;
    // Both bounds are allowed values: of 100 runs, 5 and 40 pass, while 4 and 41 are reported.
    if (share < kEndingLow || share > kEndingHigh)
      coverage.mErrors.push_back(
          fmt::format("{}：结局 {}（{}）占基因全开跑局的 {}，不在 {:.0f}%–{:.0f}% "
                      "之内（隐藏结局在它的结局物品行"
                      "的 hidden 列写 1）",
                      world.mPage, ending.mID, ending.mName, percent(runs, genes.mRuns),
                      kEndingLow * 100, kEndingHigh * 100));
  }
  // Measured against all runs with genes, including those that did not end. Of 100 runs, 30 deaths
  // pass and 31 do not.
  if (static_cast<double>(genes.mDeathEnds) / genes.mRuns > kDeathLimit)
    coverage.mErrors.push_back(fmt::format("{}：基因全开的跑局有 {} 死在结尾，多于 {:.0f}%",
                                           world.mPage, percent(genes.mDeathEnds, genes.mRuns),
                                           kDeathLimit * 100));
}

WorldCoverage PlayWorld(const LintOptions& options, const LintWorld& world, StoryGame& game) {
  WorldCoverage coverage;
  coverage.mWorld = world.mID;
  coverage.mPage = world.mPage;
  coverage.mEvents = static_cast<int32_t>(world.mDialogs.size());
  std::vector<std::pair<std::string, std::string>> causes;  // message, the first run showing it
  std::vector<std::string> logged;                          // the game's error reports, each once
  // Both halves use the same seeds, 1 to options.mRuns, so they differ in the genes alone, and a
  // reported seed together with its gene note is enough to repeat a run.
  for (const bool genes : {true, false}) {
    for (int32_t seed = 1; seed <= options.mRuns; ++seed) {
      StoryOptions story;
      story.mWorld = world.mID;
      story.mSeed = static_cast<uint64_t>(seed);
      story.mAllGenes = genes;
      story.mAuto = true;
      story.mResources = options.mResources;
      story.mMaxSteps = options.mMaxSteps;
      story.mStatus = false;
      // The run's text and its error output both go into a stream that is thrown away; what is
      // needed comes back in the outcome.
      std::ostringstream quiet;
      std::istringstream noInput;
      const StoryOutcome outcome = game.Play(story, quiet, noInput, quiet);
      ++coverage.mRuns;
      coverage.mReached.insert(outcome.mShown.begin(), outcome.mShown.end());
      coverage.mDeaths += outcome.mDied ? 1 : 0;
      coverage.mRescues += outcome.mRescues;
      if (genes) {
        coverage.mGeneDeaths += outcome.mDied ? 1 : 0;
        coverage.mGeneRescueOffers += outcome.mRescueOffers;
      }
      RunStatistics& stats = coverage.mStats;
      RunHalf& half = genes ? stats.mWithGenes : stats.mWithoutGenes;
      ++half.mRuns;
      stats.mLengths.push_back(static_cast<int32_t>(outcome.mParagraphs.size()));
      countRepeats(outcome.mParagraphs, stats);
      if (outcome.mDeathCause != 0) ++stats.mDeathCauses[outcome.mDeathCause];
      for (const auto& [evt, life] : outcome.mLifeAtChoice) {
        // Keeps the highest life over the runs: the first run to ask the choice inserts its value,
        // later ones can only raise it.
        auto [at, added] = coverage.mLifeAtChoice.try_emplace(evt, life);
        if (!added) at->second = std::max(at->second, life);
      }
      if (outcome.mStatus == StoryOutcome::Status::Ended) {
        ++coverage.mEnded;
        // An end without an ending goods is keyed by its event. The goods key is the bare number,
        // the same text CheckLimits looks up.
        const std::string ending = outcome.mEnding != 0 ? std::to_string(outcome.mEnding)
                                                        : fmt::format("事件 {}", outcome.mEndEvent);
        ++coverage.mEndings[ending];
        ++half.mEndings[ending];
        // A hero who died but was rescued each time did not end dead. Two deaths with one rescue
        // count here, one death with one rescue does not.
        if (outcome.mDied && outcome.mDeaths > outcome.mRescues) ++half.mDeathEnds;
        stats.mEndGold.push_back(outcome.mEndGold);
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
  // One offer anywhere in the runs with genes is enough to pass; the error means that none of
  // their deaths led to one.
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
  // Has to come after the runs, since it reads their totals, and it adds its errors behind the
  // ones above.
  CheckLimits(world, coverage);
  return coverage;
}

void PrintCoverage(const WorldCoverage& c, std::ostream& out) {
  for (const std::string& error : c.mErrors) out << "错误：" << error << "\n";
  // Reached events are the page's events less those not reached, so 40 events with 3 missing print
  // as 37/40.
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

void PrintStatistics(const LintWorld& world, const WorldCoverage& c, std::ostream& out) {
  const RunStatistics& st = c.mStats;
  const RunHalf& with = st.mWithGenes;
  const RunHalf& without = st.mWithoutGenes;
  // Four spaces and 30 columns here equal the two spaces and 32 columns of the heading, which
  // keeps the numbers under their titles.
  const auto line = [&](const std::string& name, const std::string& a, const std::string& b) {
    out << "    " << pad(name, 30) << pad(a, 10, true) << pad(b, 10, true) << "\n";
  };
  out << "  " << pad("结局（跑局占比）", 32) << pad("基因全开", 10, true) << pad("无基因", 10, true)
      << "\n";
  // The world's own endings come first, so one that no run reached still shows with 0.0%. After
  // them come keys that only the runs produced, such as the death achievement or an end known by
  // its event.
  std::vector<std::pair<std::string, std::string>> rows;  // key, name
  for (const LintEnding& ending : world.mEndings)
    rows.emplace_back(std::to_string(ending.mID),
                      ending.mName + (ending.mHidden ? "（隐藏）" : ""));
  for (const auto& [key, runs] : c.mEndings) {
    bool listed = false;
    for (const auto& row : rows) listed = listed || row.first == key;
    if (!listed)
      rows.emplace_back(key,
                        key == std::to_string(GoodsPrice::DeadAchieveID) ? world.mDeathName : "");
  }
  // The share is of all runs in the half, so the column adds up to less than 100% when some runs
  // did not end.
  const auto share = [](const RunHalf& half, const std::string& key) {
    const auto it = half.mEndings.find(key);
    return percent(it == half.mEndings.end() ? 0 : it->second, half.mRuns);
  };
  for (const auto& [key, name] : rows)
    line(key + " " + name, share(with, key), share(without, key));
  line("死在结尾", percent(with.mDeathEnds, with.mRuns),
       percent(without.mDeathEnds, without.mRuns));
  out << "  死因（死前的对话事件）：" << worst(st.mDeathCauses) << "\n";
  const int32_t longest =
      st.mLengths.empty() ? 0 : *std::max_element(st.mLengths.begin(), st.mLengths.end());
  out << "  篇幅：段落中位 " << median(st.mLengths) << "，最多 " << longest << "；结局金币中位 "
      << median(st.mEndGold) << "\n";
  out << "  重复：局内重复段落 " << st.mRepeatRuns << " 局（" << worst(st.mRepeated)
      << "），连续两次 " << st.mTwiceInRowRuns << " 局（" << worst(st.mInRow) << "）\n";
  out << "  限制：" << (c.mLimitsApplied ? "已检查" : "未检查") << "（基因全开至少 " << kLimitRuns
      << " 局才检查结局 " << kEndingLow * 100 << "%–" << kEndingHigh * 100 << "% 与死亡 ≤"
      << kDeathLimit * 100 << "%；这次 " << with.mRuns << " 局）\n";
}

}  // namespace tl
