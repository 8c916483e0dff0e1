// The automatic runs of `taleloom lint`: seeded runs of one world with the story player, half of
// them with all of the hero's genes unlocked, and what they covered.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lint/DeadlyChoices.h"

namespace tl {

struct LintOptions;
class StoryGame;

// The runs of one half (with all genes, or without) of a world's automatic runs.
struct RunHalf {
  int32_t mRuns = 0;
  std::map<std::string, int32_t> mEndings;  // as WorldCoverage::mEndings
  int32_t mDeathEnds = 0;                   // runs that ended with the hero dead
};

// What a world's runs were like, for its authors: how they ended, why heroes died, how long the
// runs were, the gold the ends paid and the paragraphs a run showed again.
struct RunStatistics {
  RunHalf mWithGenes;
  RunHalf mWithoutGenes;
  std::map<int32_t, int32_t> mDeathCauses;  // dialog event shown before the death → runs
  std::vector<int32_t> mLengths;            // paragraphs per run
  std::vector<int32_t> mEndGold;            // gold the end paid, per ended run
  int32_t mRepeatRuns = 0;                  // runs that showed a paragraph twice or more
  int32_t mTwiceInRowRuns = 0;              // runs that showed a paragraph twice in a row
  std::map<int32_t, int32_t> mRepeated;     // event → runs that showed it again
  std::map<int32_t, int32_t> mInRow;        // event → runs that showed it twice in a row
};

struct WorldCoverage {
  int32_t mWorld = 0;
  std::string mPage;  // the world's dialog-event page
  int32_t mRuns = 0;
  int32_t mEnded = 0;
  // Ending goods id (or, for an end without one, "事件 " and the end event) → runs.
  std::map<std::string, int32_t> mEndings;
  int32_t mDeaths = 0;
  int32_t mRescues = 0;  // rescues taken
  // Runs with all genes unlocked (each hero's chain has the rescue gene) that died, and the
  // rescue offers they had.
  int32_t mGeneDeaths = 0;
  int32_t mGeneRescueOffers = 0;
  std::set<int32_t> mReached;        // dialog events shown in some run
  std::vector<int32_t> mNotReached;  // dialog events of the page never shown
  int32_t mEvents = 0;               // dialog events of the page
  // Content errors of the runs: runs that did not end, failed draws and every other error the
  // game logged, each named once; and the endings and deaths outside their limits.
  std::vector<std::string> mErrors;
  RunStatistics mStats;
  // Whether the runs were enough for the limits on endings and deaths (kLimitRuns).
  bool mLimitsApplied = false;
  // For each dialog event whose choices were asked, the highest life a hero had then.
  std::map<int32_t, int32_t> mLifeAtChoice;
};

// A world's ending: its goods (type 2 with the world's id), and whether the goods row marks it
// hidden (the int column "hidden" = 1), which frees it from the limits on its share.
struct LintEnding {
  int32_t mID = 0;
  std::string mName;
  bool mHidden = false;
};

// A world of the tables and the dialog events of its page.
struct LintWorld {
  int32_t mID = 0;
  std::string mPage;
  std::vector<int32_t> mDialogs;
  std::vector<LintEnding> mEndings;
  std::string mDeathName;  // the death achievement's goods name, empty without one
  // Choices that kill a hero lacking some goods, if the runs' life values make them fatal.
  std::vector<DeadlyChoice> mDeadly;
};

// The limits on the shares of the runs with genes: every ending not hidden between the two, and
// deaths at most kDeathLimit; they apply from kLimitRuns runs with genes up (fewer runs are
// noise).
inline constexpr double kEndingLow = 0.05;
inline constexpr double kEndingHigh = 0.40;
inline constexpr double kDeathLimit = 0.30;
inline constexpr int32_t kLimitRuns = 100;

// The worlds of the loaded tables, in page order.
std::vector<LintWorld> LoadedWorlds();
// The limits on endings and deaths, as content errors of the coverage (from kLimitRuns runs with
// genes up).
void CheckLimits(const LintWorld& world, WorldCoverage& coverage);
// Plays options.mRuns seeded runs with all genes and as many without, on the game built once.
WorldCoverage PlayWorld(const LintOptions& options, const LintWorld& world, StoryGame& game);
// The errors and a short coverage table.
void PrintCoverage(const WorldCoverage& coverage, std::ostream& out);
// The statistics of the runs as a compact table.
void PrintStatistics(const LintWorld& world, const WorldCoverage& coverage, std::ostream& out);

}  // namespace tl
