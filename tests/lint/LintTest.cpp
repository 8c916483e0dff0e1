/*
 * Checks the content lint at two levels. The LintRuns tests call PlayWorld, CheckLimits and the
 * two printing functions directly on hand-made LintWorld values and look at the returned tallies.
 * The TaleloomLint tests start the program through testing::runTaleloom and read its exit status
 * and text, on the test pack, on the shipped resources and on temporary copies or empty folders.
 * Expected messages are matched as exact pieces of the output, so a change of wording in the lint
 * has to be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lint/ContentLint.h"
#include "lint/LintRuns.h"
#include "story/StoryPlayer.h"
#include "story/StoryTestSupport.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(LintRuns, AutomaticRunsCountEndingsDeathsAndUnreachedEventsAndReportRunsThatStop) {
  LintOptions options;
  options.mResources = TL_PACK_RESOURCES;
  options.mRuns = 20;
  LintWorld world{
      testing::kStoryWorld, "TxtGameWorldEvt_Story", {2901, 2907, 2950, 2962, 2980}, {}, {}, {}};
  StoryGame game(options.mResources);
  const WorldCoverage coverage = PlayWorld(options, world, game);
  // Twice mRuns: the world is played 20 times with the genes and 20 times without them.
  EXPECT_EQ(coverage.mRuns, 40);
  EXPECT_GT(coverage.mEnded, 0);
  EXPECT_LT(coverage.mEnded, coverage.mRuns) << "random picks reach the dead end 2950 too";
  EXPECT_GT(coverage.mDeaths, 0);
  EXPECT_GT(coverage.mGeneDeaths, 0);
  EXPECT_GT(coverage.mGeneRescueOffers, 0) << "the story world's death event offers the rescue";
  // The endings are keyed by their id as text; at() throws, and so fails the test, if this one was
  // not reached in any run.
  EXPECT_GT(coverage.mEndings.at("10000"), 0);
  // Equality with this one id also says that the other four events of the list were reached.
  EXPECT_EQ(coverage.mNotReached, std::vector<int32_t>{2980});
  ASSERT_FALSE(coverage.mErrors.empty());
  EXPECT_NE(coverage.mErrors.front().find("局没有结束"), std::string::npos);
  // The error about unfinished runs has to come first, but the one naming event 2950 may stand
  // anywhere, so the whole list is searched.
  bool stuck = false;
  for (const std::string& error : coverage.mErrors)
    stuck = stuck || error.find("故事停在事件 2950（TxtGameWorldEvt_Story）") != std::string::npos;
  EXPECT_TRUE(stuck);

  std::ostringstream table;
  PrintCoverage(coverage, table);
  EXPECT_NE(table.str().find("世界 1004（TxtGameWorldEvt_Story）：跑局 40，"), std::string::npos)
      << table.str();
  EXPECT_NE(table.str().find("  未到达：2980\n"), std::string::npos) << table.str();
}

TEST(LintRuns, TheStatisticsNameTheCauseOfDeathAndTheEndingsPerHalf) {
  LintOptions options;
  options.mResources = TL_PACK_RESOURCES;
  options.mRuns = 20;
  LintWorld world{testing::kStoryWorld, "TxtGameWorldEvt_Story", {2901, 2907}, {}, {}, {}};
  // The ids and names given here are what the printed statistics are searched for below.
  world.mEndings = {{10000, "世界甲成就一", false}, {10001, "世界甲成就二", false}};
  world.mDeathName = "死亡成就";
  StoryGame game(options.mResources);
  const WorldCoverage coverage = PlayWorld(options, world, game);
  const RunStatistics& stats = coverage.mStats;
  EXPECT_EQ(stats.mWithGenes.mRuns, 20);
  EXPECT_EQ(stats.mWithoutGenes.mRuns, 20);
  // Every death follows the fall from the cliff, the paragraph shown before the death event.
  ASSERT_FALSE(stats.mDeathCauses.empty());
  // A death is counted under the dialogue event shown before it, 2905, not under the death event
  // itself. With a size of 1, no other cause was counted.
  EXPECT_EQ(stats.mDeathCauses.begin()->first, 2905);
  EXPECT_EQ(stats.mDeathCauses.size(), 1u);
  EXPECT_GT(stats.mWithoutGenes.mDeathEnds, 0) << "without the rescue gene a fall ends the run";
  // One length for each run of both halves, 20 + 20.
  EXPECT_EQ(stats.mLengths.size(), 40u);
  EXPECT_EQ(stats.mRepeatRuns, 0);
  EXPECT_FALSE(coverage.mLimitsApplied) << "20 runs are too few for the limits";
  EXPECT_GT(coverage.mLifeAtChoice.at(2902), 0);

  std::ostringstream table;
  PrintStatistics(world, coverage, table);
  for (const char* line :
       {"    10000 世界甲成就一", "    10051 死亡成就", "  死因（死前的对话事件）：2905 ×",
        "  限制：未检查（基因全开至少 100 局"})
    EXPECT_NE(table.str().find(line), std::string::npos) << line << "\n" << table.str();
}

// The limits on a hand-made tally: only the shares outside them are errors, a hidden ending has
// none, and fewer runs than the limits need are not judged.
TEST(LintRuns, EndingsAndDeathsOutsideTheirLimitsAreContentErrorsFromEnoughRuns) {
  LintWorld world{1, "TxtGameWorldEvt_X", {}, {}, {}, {}};
  world.mEndings = {{11, "常见", false}, {12, "罕见", false}, {13, "太多", false},
                    {14, "隐藏", true},  {15, "刚好", false}, {16, "没到", false}};
  // For 100 runs the integer divisions give ending 11 20 runs, 12 4, 13 50 and 15 5, so the counts
  // are also the percentages. Endings 14 and 16 are left out of the tally, as if no run had
  // reached them. Only the half with genes is filled, because the limits are judged on it.
  const auto judged = [&](int32_t runs, int32_t deathEnds) {
    WorldCoverage coverage;
    coverage.mStats.mWithGenes.mRuns = runs;
    coverage.mStats.mWithGenes.mDeathEnds = deathEnds;
    coverage.mStats.mWithGenes.mEndings = {
        {"11", runs / 5}, {"12", runs / 25}, {"13", runs / 2}, {"15", runs / 20}};
    CheckLimits(world, coverage);
    return coverage;
  };
  const WorldCoverage many = judged(100, 31);
  EXPECT_TRUE(many.mLimitsApplied);
  std::string all;
  for (const std::string& error : many.mErrors) all += error + "\n";
  // Four errors: 12 at 4 %, 13 at 50 %, 16 at 0 % and the deaths at 31 %. An ending missing from
  // the tally counts as 0 %, which is an error for 16 but not for the hidden 14; 15 at exactly 5 %
  // still passes.
  EXPECT_EQ(many.mErrors.size(), 4u) << all;
  for (const char* part :
       {"结局 12（罕见）占基因全开跑局的 4.0%", "结局 13（太多）占基因全开跑局的 50.0%",
        "结局 16（没到）占基因全开跑局的 0.0%", "基因全开的跑局有 31.0% 死在结尾"})
    EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
  for (const char* quiet : {"结局 11", "结局 14", "结局 15"})
    EXPECT_EQ(all.find(quiet), std::string::npos) << quiet << "\n" << all;
  // With one death fewer only the three ending errors remain.
  EXPECT_TRUE(judged(100, 30).mErrors.size() == 3u) << "30 % deaths is within the limit";
  // 99 runs are one short of the 100 needed, so even 60 deaths and the same lopsided endings give
  // no error.
  const WorldCoverage few = judged(99, 60);
  EXPECT_FALSE(few.mLimitsApplied);
  EXPECT_TRUE(few.mErrors.empty());
}

// The story world's graph: a node per event reached and an edge for each way on, labelled with
// its form; Graphviz, where it is installed, draws it and the shipped first world without a word.
TEST(TaleloomLint, TheGraphOfAWorldHasItsEventsAndLabelledEdgesAndRenders) {
  const testing::CommandResult graph =
      testing::runTaleloom("lint --graph 1004 --resources " TL_PACK_RESOURCES);
  ASSERT_EQ(graph.status, 0) << graph.out;
  // In these literals "\\n" is the two characters that Graphviz reads as a line break inside a
  // label, while "\n" is the real end of an output line. Matching up to that line end pins the
  // whole statement, attributes included.
  for (const char* line :
       {"digraph world_1004 {", "  start -> e2901;\n", "  e2901 -> e2902 [label=\"事件表\"];\n",
        "  e2902 -> e2970 [label=\"选「山路」\"];\n",
        "  e2970 [shape=diamond, label=\"2970 条件\\n输入0 [1003|-1|1007]\"];\n",
        "  e2970 -> e2904 [label=\"0>=20 真\"];\n", "  e2970 -> e2905 [label=\"都不成立\"];\n",
        "  death -> e2960 [label=\"死亡\"];\n",
        "  e2960 -> e2961 [label=\"死亡（无回溯基因、放弃回溯）\"];\n",
        "  e2960 -> e2962 [label=\"时光回溯\"];\n",
        "  e2301 [shape=component, label=\"2301 窗口\\nEndUI/EndUI\"];\n"})
    EXPECT_NE(graph.out.find(line), std::string::npos) << line << "\n" << graph.out;
  EXPECT_EQ(graph.out.find("e2980"), std::string::npos) << "2980 is not reached from the start";
  // An unknown world ends with status 2, apart from the 1 that errors in the content give.
  const testing::CommandResult missing = testing::runTaleloom("lint --graph 5", true);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("--graph 5: the WorldData page has no such world"), std::string::npos);

  // The skip leaves the test here, after the checks of the graph's text, which need no Graphviz.
  if (std::system("command -v dot >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Graphviz is not installed";
  const fs::path file = fs::temp_directory_path() / ("tl_lint_graph_" + std::to_string(getpid()));
  // The second world is given without --resources, so the program finds its resources by itself.
  for (const std::string& world :
       {std::string("1004 --resources " TL_PACK_RESOURCES), std::string("1000")}) {
    ASSERT_EQ(testing::runTaleloom("lint --graph " + world + " --out " + file.string()).status, 0);
    std::string said;
    FILE* dot = popen(("dot -Tsvg " + file.string() + " -o /dev/null 2>&1").c_str(), "r");
    ASSERT_NE(dot, nullptr);
    char buffer[512];
    // The output is drained before pclose, so dot cannot block on a full pipe or lose its reader.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, dot)) > 0;) said.append(buffer, n);
    // pclose returns the raw wait status, which is 0 only for a normal exit with code 0.
    EXPECT_EQ(pclose(dot), 0) << world;
    // dot can succeed and still print warnings, so its joined output has to be empty as well.
    EXPECT_EQ(said, "") << world << ": dot warned";
  }
  fs::remove(file);
}

// 2987's only choice leads, for a hero without the mark 2904, through the condition 2973 to the
// fall (life set to 0); the choices of 2902 depend on Body or lead nowhere deadly.
TEST(TaleloomLint, AChoiceThatKillsAHeroWithoutAnItemIsNamedWithItsCaptionAndTheGoods) {
  const testing::CommandResult result =
      testing::runTaleloom("lint --runs 2 --resources " TL_PACK_RESOURCES);
  EXPECT_NE(result.out.find("注意：TxtGameWorldEvt_Story id 2987 的选项「跳过去」：没有 "
                            "2904（欠账记号） 的英雄经 2973 → 2905 死去\n"),
            std::string::npos)
      << result.out;
  // The counterpart: a choice that does not lead to a certain death must not be named.
  EXPECT_EQ(result.out.find("id 2902 的选项"), std::string::npos) << result.out;
}

TEST(TaleloomLint, TheShippedContentHasNoContentError) {
  // 20 runs are below the number the limits need, so the shares of endings and deaths are not
  // judged here.
  const testing::CommandResult result =
      testing::runTaleloom("lint --runs 20 --resources " TL_RESOURCES_DIR);
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_NE(result.out.find("没有内容错误"), std::string::npos) << result.out;
}

// A copy of the shipped resources whose world table is built from a copy of the sheets in which
// world 1000 names a death event that does not exist.
TEST(TaleloomLint, ABrokenCopyOfTheContentFailsNamingThePageAndTheId) {
  const fs::path copy = fs::temp_directory_path() / ("tl_lint_broken_" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy(TL_RESOURCES_DIR, copy / "Resources", fs::copy_options::recursive);
  // The sheets are copied too, because the test edits one of them and the originals must stay as
  // they are.
  fs::copy(fs::path(TL_CONTENT_EXCEL_DIR) / "World", copy / "World", fs::copy_options::recursive);

  const fs::path sheet = copy / "World" / "WorldData.tsv";
  std::ifstream in(sheet);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream split(line);
    // getline yields no cell after a final tab, so rows with an empty last column come out shorter
    // than the header.
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  in.close();
  size_t deadColumn = 0;
  // The header is the row whose first cell is "名字"; the place of "deadEvt" in it gives the column
  // for all rows, so the test does not depend on the order of the columns.
  for (const auto& row : rows)
    if (!row.empty() && row[0] == "名字")
      deadColumn = static_cast<size_t>(std::find(row.begin(), row.end(), "deadEvt") - row.begin());
  bool broken = false;
  // The id stands in the second cell. The size checks keep short rows from being indexed past
  // their end.
  for (auto& row : rows)
    if (row.size() > deadColumn && row.size() > 1 && row[1] == "1000") {
      row[deadColumn] = "1000999";
      broken = true;
    }
  // Without this check an unchanged sheet would surface only later, as a lint that finds no error.
  ASSERT_TRUE(broken) << "world 1000 and its deadEvt column are in " << sheet;
  std::ofstream out(sheet);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) out << (i ? "\t" : "") << row[i];
    out << "\n";
  }
  // Closed, and so flushed, before tablec reads the sheet in another process.
  out.close();
  // Built straight into the copied resources, where the new world table takes the place of the
  // shipped one while the other tables stay intact.
  const std::string build = std::string(TABLEC_BIN) + " build --out " +
                            (copy / "Resources/Config/Excel").string() + " " +
                            (copy / "World").string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0) << build;

  const testing::CommandResult result =
      testing::runTaleloom("lint --runs 2 --resources " + (copy / "Resources").string());
  // The build accepts the missing event; it is the lint that has to find it and name the page, the
  // row and the id.
  EXPECT_EQ(result.status, 1) << result.out;
  EXPECT_NE(result.out.find("WorldData id 1000：deadEvt 的 事件 1000999 不存在（Event）"),
            std::string::npos)
      << result.out;
  fs::remove_all(copy);
}

TEST(TaleloomLint, ResourcesWithoutTablesFail) {
  const fs::path empty = fs::temp_directory_path() / ("tl_lint_empty_" + std::to_string(getpid()));
  // The folder exists but holds nothing, so the failure comes from the missing tables and not from
  // a missing path.
  fs::create_directories(empty);
  const testing::CommandResult result = testing::runTaleloom("lint --resources " + empty.string());
  EXPECT_EQ(result.status, 1) << result.out;
  EXPECT_NE(result.out.find("没有 WorldData 页"), std::string::npos) << result.out;
  fs::remove_all(empty);
}

}  // namespace
}  // namespace tl
